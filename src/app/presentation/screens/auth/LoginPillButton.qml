import QtQuick
import Kavex

// The sign-in screen's buttons. Solid: filled white with black bold text. Glass: translucent
// with a thin light outline and white text. Either can show a spinner in place of its content
// and is dimmed while disabled. Tab reaches it; Enter or Space presses it.
FocusScope {
    id: button

    property string text
    property string iconName
    property bool solid: true
    property bool busy: false
    property Item blurSource: null

    signal clicked()

    implicitWidth: content.implicitWidth + 40
    implicitHeight: 50
    activeFocusOnTab: enabled
    opacity: enabled ? 1 : 0.45
    scale: mouse.pressed ? 0.97 : 1
    Behavior on scale { NumberAnimation { duration: 80; easing.type: Easing.OutCubic } }
    Accessible.role: Accessible.Button
    Accessible.name: text

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            if (button.enabled && !button.busy)
                button.clicked()
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: button.solid
        radius: 16
        color: mouse.containsMouse && button.enabled ? "#E8E8ED" : "white"
        antialiasing: true
    }
    FrostedGlass {
        anchors.fill: parent
        visible: !button.solid
        blurSource: button.blurSource
        radius: 16
        tint: Qt.rgba(1, 1, 1, mouse.containsMouse && button.enabled ? 0.16 : 0.08)
        borderColor: Qt.rgba(1, 1, 1, 0.22)
        borderWidth: 1
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 8
        visible: !button.busy

        StrokeIcon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            visible: button.iconName.length > 0
            name: button.iconName
            size: 18
            color: button.solid ? "black" : "white"
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth,
                            button.width - 24 - (icon.visible ? icon.width + content.spacing : 0))
            text: button.text
            elide: Text.ElideRight
            maximumLineCount: 1
            color: button.solid ? "black" : "white"
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 15
            font.weight: button.solid ? Font.Bold : Font.DemiBold
        }
    }

    StrokeIcon {
        objectName: "buttonSpinner"
        anchors.centerIn: parent
        visible: button.busy
        name: "loader-circle"
        size: 18
        color: button.solid ? "black" : "white"
        RotationAnimator on rotation {
            running: button.busy && button.visible
            from: 0; to: 360; duration: 900; loops: Animation.Infinite
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        enabled: button.enabled && !button.busy
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }

    FocusRing {
        radius: 16
    }
}
