import QtQuick
import Kavex

// The player's round glass button: a translucent disc with a hairline border holding an icon or
// a short text. `active` brightens fill, border and icon. The tooltip shows after 500 ms of
// hovering; a long press runs `longPressed` when something listens to it. A Tab stop; Enter or
// Space presses it.
Item {
    id: button

    property string iconName
    property real iconSize: 20
    property string label
    property color labelColor: "white"
    property bool active: false
    property bool solid: false
    property string tooltip
    property bool longPressEnabled: false

    signal clicked()
    signal longPressed()

    implicitWidth: 38
    implicitHeight: 38
    scale: mouse.pressed ? 0.92 : 1
    Behavior on scale { NumberAnimation { duration: 80; easing.type: Easing.OutCubic } }
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    activeFocusOnTab: true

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
        color: button.solid ? (mouse.containsMouse ? "#E8E8ED" : "white")
             : Qt.rgba(1, 1, 1, button.active ? 0.26 : (mouse.containsMouse ? 0.18 : 0.1))
        border.width: button.solid ? 0 : 0.8
        border.color: Qt.rgba(1, 1, 1, button.active ? 0.55 : 0.22)
        antialiasing: true
    }

    StrokeIcon {
        anchors.centerIn: parent
        visible: button.label.length === 0
        name: button.iconName
        size: button.iconSize
        color: button.solid ? "black" : Qt.rgba(1, 1, 1, button.active || mouse.containsMouse ? 1 : 0.7)
    }
    PlainText {
        anchors.centerIn: parent
        visible: button.label.length > 0
        text: button.label
        color: button.labelColor
        font.family: AppleTvTheme.fontFamily
        font.pixelSize: Math.max(10, button.iconSize * 0.62)
        font.weight: Font.Bold
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        pressAndHoldInterval: 500
        onClicked: button.clicked()
        onPressAndHold: {
            if (button.longPressEnabled)
                button.longPressed()
        }
    }

    FocusRing {
        radius: button.width / 2
    }

    PlainToolTip {
        visible: button.tooltip.length > 0 && mouse.containsMouse
        delay: 500
        text: button.tooltip
    }
}
