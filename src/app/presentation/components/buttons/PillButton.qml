import QtQuick
import QtQuick.Controls.Basic
import Kavex

// The app's rounded buttons. "solid": white with black bold text; "glass": translucent with a
// light outline; "outline": clear with a light outline; "danger": red with white text;
// "dangerOutline": clear with a red outline and red text; "accent": blue with white text.
// `busy` shows a spinner instead of the label. Tab reaches it; Enter or Space presses it.
FocusScope {
    id: button

    property string text
    property string iconName
    property string kind: "solid"
    property real radius: height / 2
    property bool busy: false
    property real fontSize: 15

    signal clicked()

    readonly property bool hovered: mouse.containsMouse
    readonly property color fill: kind === "solid" ? (hovered ? "#E8E8ED" : "white")
                                 : kind === "danger" ? (hovered ? "#FF5147" : "#FF3B30")
                                 : kind === "accent" ? (hovered ? "#1A88FF" : "#007AFF")
                                 : kind === "dangerOutline" ? Qt.rgba(1, 0.27, 0.23, hovered ? 0.16 : 0.08)
                                 : kind === "glass" ? Qt.rgba(1, 1, 1, hovered ? 0.18 : 0.1)
                                 : Qt.rgba(1, 1, 1, hovered ? 0.08 : 0)
    readonly property color ink: kind === "solid" ? "black" : kind === "dangerOutline" ? "#FF453A" : "white"

    readonly property real iconSpace: iconName.length > 0 ? 18 + content.spacing : 0

    implicitWidth: label.implicitWidth + iconSpace + 44
    implicitHeight: 48
    activeFocusOnTab: true
    opacity: enabled || busy ? 1 : 0.5
    scale: mouse.pressed ? 0.97 : 1
    Behavior on scale { NumberAnimation { duration: 80; easing.type: Easing.OutCubic } }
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
        radius: button.radius
        color: button.fill
        antialiasing: true
        border.width: button.kind === "glass" || button.kind === "outline" || button.kind === "dangerOutline" ? 1 : 0
        border.color: button.kind === "dangerOutline" ? "#FF453A"
                      : Qt.rgba(1, 1, 1, button.kind === "outline" ? 0.3 : 0.24)
    }

    BusyIndicator {
        anchors.centerIn: parent
        width: 20
        height: 20
        visible: button.busy
        running: visible
        palette.dark: button.ink
        // The style's padding would leave the spinner too little room to draw.
        padding: 0
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 8
        visible: !button.busy

        StrokeIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.iconName.length > 0
            name: button.iconName
            size: 18
            color: button.ink
        }
        PlainText {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, button.width - 44 - button.iconSpace))
            text: button.text
            color: button.ink
            elide: Text.ElideRight
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: button.fontSize
            font.weight: Font.Bold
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
        radius: button.radius
    }
}
