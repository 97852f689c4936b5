import QtQuick
import Kavex

// One type filter chip: white with bold black text when selected, frosted otherwise. Enter or
// Space chooses it; in a row that moves the focus with the arrows only the row's current chip is
// a Tab stop (`tabStop`).
FocusScope {
    id: chip

    property string label
    property bool selected: false
    property bool tabStop: true

    signal chosen()

    implicitWidth: text.implicitWidth + 36
    implicitHeight: 36
    activeFocusOnTab: tabStop
    Accessible.role: Accessible.RadioButton
    Accessible.name: label
    Accessible.checked: selected
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            chip.chosen()
        }
    }

    FrostedGlass {
        anchors.fill: parent
        radius: height / 2
        tint: Qt.rgba(1, 1, 1, mouse.containsMouse ? 0.18 : 0.1)
        borderColor: Qt.rgba(1, 1, 1, 0.15)
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: "white"
        opacity: chip.selected ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
    }
    PlainText {
        id: text
        anchors.centerIn: parent
        text: chip.label
        font.family: AppleTvTheme.fontFamily
        font.pixelSize: 14
        font.weight: chip.selected ? Font.Bold : Font.Medium
        color: chip.selected ? "black" : "white"
        Behavior on color { ColorAnimation { duration: 200 } }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.chosen()
    }

    FocusRing {
        radius: chip.height / 2
    }
}
