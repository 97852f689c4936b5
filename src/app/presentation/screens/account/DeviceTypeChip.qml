import QtQuick
import Qt5Compat.GraphicalEffects
import Kavex

// One kind of device to link: blue with a glow and white bold text when chosen, translucent with
// grey text otherwise. Tab reaches it; Enter or Space chooses it. The arrows between chips are
// the card's business: it knows the neighbours.
FocusScope {
    id: chip

    property string iconName
    property string label
    property string deviceType
    property bool selected: false

    signal chosen()

    // Every look change follows one share so fill, glow, border and ink move together.
    property real _chosenShare: selected ? 1 : 0
    Behavior on _chosenShare { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }

    implicitWidth: content.implicitWidth + 32
    implicitHeight: 40
    activeFocusOnTab: true
    Accessible.role: Accessible.RadioButton
    Accessible.name: label
    Accessible.checked: selected
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            if (!event.isAutoRepeat)
                chip.chosen()
        }
    }

    RectangularGlow {
        anchors.fill: parent
        visible: chip._chosenShare > 0
        opacity: chip._chosenShare
        glowRadius: 10
        spread: 0.1
        cornerRadius: height / 2 + glowRadius
        color: Qt.rgba(0, 0.478, 1, 0.45)
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(1, 1, 1, mouse.containsMouse ? 0.1 : 0.05)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.12)
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: "#007AFF"
        opacity: chip._chosenShare
        border.width: 1
        border.color: AppleTvTheme.lightBlue
    }
    FocusRing {
        radius: chip.height / 2
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 8

        readonly property color ink: Qt.tint(AppleTvTheme.secondaryText, Qt.rgba(1, 1, 1, chip._chosenShare))

        // Two fixed tints cross-faded: each tint is a picture of its own, so the icon's colour
        // itself never animates.
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 17
            height: 17
            StrokeIcon {
                name: chip.iconName
                size: 17
                color: AppleTvTheme.secondaryText
                opacity: 1 - chip._chosenShare
            }
            StrokeIcon {
                name: chip.iconName
                size: 17
                color: "white"
                opacity: chip._chosenShare
            }
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            color: content.ink
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 14
            font.weight: chip.selected ? Font.Bold : Font.Medium
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.chosen()
    }
}
