import QtQuick
import Kavex

// A round frosted button holding one stroke icon (back, close). Reachable with Tab; Enter or
// Space presses it.
FocusScope {
    id: button

    property string iconName
    property real diameter: 44
    property real iconSize: diameter * 0.5
    property Item blurSource: null
    property string accessibleName

    signal clicked()

    width: diameter
    height: diameter
    activeFocusOnTab: true
    scale: mouse.pressed ? 0.92 : 1
    Behavior on scale { NumberAnimation { duration: 80; easing.type: Easing.OutCubic } }

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            button.clicked()
        }
    }

    FrostedGlass {
        anchors.fill: parent
        blurSource: button.blurSource
        radius: button.diameter / 2
        tint: Qt.rgba(1, 1, 1, mouse.containsMouse ? 0.2 : 0.12)
        borderColor: Qt.rgba(1, 1, 1, 0.25)
        borderWidth: 0.8
    }

    StrokeIcon {
        anchors.centerIn: parent
        name: button.iconName
        size: button.iconSize
        color: "white"
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }

    FocusRing {
        radius: button.diameter / 2
    }
}
