import QtQuick
import Kavex

// One choice of a player sheet: its name over a detail line, and a check in a white disc when it
// is the current one (an empty ring otherwise). Names and details come from the stream's own
// metadata. A click, Enter or Space chooses it (`activated`); the sheet moves the focus between
// tiles.
Item {
    id: tile

    property string name
    property string detail
    property bool selected: false

    signal activated()

    readonly property bool _lit: mouse.containsMouse || (activeFocus && KeyboardFocus.active)

    implicitHeight: Math.max(58, texts.implicitHeight + 24)
    activeFocusOnTab: true
    Accessible.role: Accessible.RadioButton
    Accessible.name: name
    Accessible.checked: selected

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            if (!event.isAutoRepeat)
                tile.activated()
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Qt.rgba(1, 1, 1, tile.selected ? (tile._lit ? 0.18 : 0.14) : (tile._lit ? 0.1 : 0.04))
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, tile.selected ? 0.3 : 0.08)
        antialiasing: true
    }

    Column {
        id: texts
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: mark.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        PlainText {
            objectName: "tileName"
            width: parent.width
            text: tile.name
            color: "white"
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 14
            font.weight: tile.selected ? Font.Bold : Font.Medium
        }
        PlainText {
            objectName: "tileDetail"
            width: parent.width
            visible: text.length > 0
            text: tile.detail
            color: AppleTvTheme.secondaryText
            elide: Text.ElideRight
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 11
        }
    }

    Rectangle {
        id: mark
        objectName: "tileMark"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        radius: width / 2
        color: tile.selected ? "white" : "transparent"
        border.width: tile.selected ? 0 : 1.5
        border.color: Qt.rgba(1, 1, 1, tile._lit ? 0.6 : 0.35)
        antialiasing: true
        StrokeIcon {
            objectName: "tileCheck"
            anchors.centerIn: parent
            visible: tile.selected
            name: "check"
            size: 14
            strokeWidth: 3
            color: "black"
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            tile.forceActiveFocus()
            tile.activated()
        }
    }

    FocusRing {
        radius: 14
    }
}
