import QtQuick
import Kavex

// A pill button of the hero billboard: solid white with black content ("Reproducir") or
// frosted glass with white content ("Más información"). A Tab stop while `tabStop`; Enter or
// Space presses it.
FocusScope {
    id: button

    property string text
    property string iconName
    property real iconSize: 24
    property real fontSize: 14
    property bool solid: true
    // What the frosted form blurs: the picture behind the billboard's text.
    property Item blurSource: null
    property bool tabStop: true

    signal clicked()

    implicitWidth: content.implicitWidth + 2 * (fontSize + 10)
    implicitHeight: Math.max(iconSize, fontSize * 1.4) + 2 * (fontSize * 0.75)
    scale: mouse.pressed ? 0.96 : 1
    Behavior on scale { NumberAnimation { duration: 80; easing.type: Easing.OutCubic } }
    activeFocusOnTab: tabStop
    Accessible.role: Accessible.Button
    Accessible.name: text

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            if (!event.isAutoRepeat)
                button.clicked()
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: button.solid
        radius: 24
        color: mouse.containsMouse ? "#E8E8ED" : "white"
        antialiasing: true
    }

    FrostedGlass {
        anchors.fill: parent
        visible: !button.solid
        blurSource: button.blurSource
        radius: 24
        tint: Qt.rgba(1, 1, 1, mouse.containsMouse ? 0.2 : 0.12)
        borderColor: Qt.rgba(1, 1, 1, 0.25)
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 8

        StrokeIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: button.iconName
            size: button.iconSize
            color: button.solid ? "black" : "white"
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            color: button.solid ? "black" : "white"
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: Math.round(button.fontSize)
            font.weight: button.solid ? Font.Bold : Font.DemiBold
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }

    FocusRing {
        radius: Math.min(24, button.height / 2)
    }
}
