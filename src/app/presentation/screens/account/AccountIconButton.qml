import QtQuick
import QtQuick.Controls.Basic
import Kavex

// A small round button holding one icon, with a tooltip when `toolTip` is set. Tab reaches it;
// Enter or Space presses it.
FocusScope {
    id: button

    property string iconName
    property string toolTip
    property string accessibleName: toolTip
    property real diameter: 36
    property real iconSize: Math.round(diameter * 0.5)
    property color iconColor: "white"
    property color fill: Qt.rgba(1, 1, 1, 0.08)
    property color hoverFill: Qt.rgba(1, 1, 1, 0.18)

    signal clicked()

    implicitWidth: diameter
    implicitHeight: diameter
    activeFocusOnTab: true
    scale: mouse.pressed ? 0.9 : 1
    Behavior on scale { NumberAnimation { duration: 80; easing.type: Easing.OutCubic } }
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            if (!event.isAutoRepeat)
                button.clicked()
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        antialiasing: true
        color: mouse.containsMouse ? button.hoverFill : button.fill
        Behavior on color { ColorAnimation { duration: 120 } }
    }

    StrokeIcon {
        anchors.centerIn: parent
        name: button.iconName
        size: button.iconSize
        color: button.iconColor
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }

    FocusRing {
        radius: button.width / 2
    }

    PlainToolTip {
        visible: button.toolTip.length > 0 && mouse.containsMouse
        delay: 500
        text: button.toolTip
    }
}
