import QtQuick
import Kavex

// A rounded action button of the title page: a filled white pill ("Reproducir") or a frosted
// outlined one (the "Mi Lista" toggle). Reachable with Tab; Enter or Space presses it.
FocusScope {
    id: pill

    property string text
    property string iconName
    property bool filled: false
    property bool highlighted: false
    property Item blurSource: null

    signal clicked()

    readonly property color contentColor: filled ? "black"
                                        : highlighted ? AppleTvTheme.lightBlue : "white"

    implicitWidth: content.implicitWidth + 44
    implicitHeight: 48
    activeFocusOnTab: true
    scale: mouse.pressed ? 0.96 : 1
    Behavior on scale { NumberAnimation { duration: 80; easing.type: Easing.OutCubic } }

    Accessible.role: Accessible.Button
    Accessible.name: text
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            pill.clicked()
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: pill.filled
        radius: height / 2
        color: mouse.containsMouse ? "#E6E6E6" : "white"
    }

    FrostedGlass {
        anchors.fill: parent
        visible: !pill.filled
        blurSource: pill.blurSource
        radius: height / 2
        tint: pill.highlighted ? Qt.rgba(0, 0.48, 1, 0.16)
                               : Qt.rgba(1, 1, 1, mouse.containsMouse ? 0.18 : 0.1)
        borderColor: pill.highlighted ? Qt.rgba(0.39, 0.82, 1, 0.5) : Qt.rgba(1, 1, 1, 0.3)
        borderWidth: 1
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 8

        StrokeIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: pill.iconName
            size: 18
            strokeWidth: 2.4
            color: pill.contentColor
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            text: pill.text
            color: pill.contentColor
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 16
            font.weight: Font.Bold
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: pill.clicked()
    }

    FocusRing {
        radius: pill.height / 2
    }
}
