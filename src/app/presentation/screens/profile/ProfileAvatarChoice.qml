import QtQuick
import Qt5Compat.GraphicalEffects
import Kavex

// One preset in the sheets' avatar row: a 52-pixel gradient circle with its icon and its name.
// The chosen one has a white border, a glow in its first colour and a white bold name. Tab
// reaches it; Enter or Space chooses it.
FocusScope {
    id: choice

    required property var preset
    property bool selected: false

    signal chosen()

    readonly property color firstColor: preset.colors[0]

    width: Math.max(56, nameText.implicitWidth)
    height: column.implicitHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.RadioButton
    Accessible.name: preset.displayName
    Accessible.checked: selected

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            choice.chosen()
        }
    }

    Column {
        id: column
        width: parent.width
        spacing: 6

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 52
            height: 52
            scale: pointer.containsMouse ? 1.06 : 1
            Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }

            RectangularGlow {
                anchors.fill: parent
                visible: choice.selected
                glowRadius: 10
                spread: 0.1
                cornerRadius: width / 2 + glowRadius
                color: Qt.rgba(choice.firstColor.r, choice.firstColor.g, choice.firstColor.b, 0.55)
            }
            GradientDisc {
                anchors.fill: parent
                colors: choice.preset.colors
                borderWidth: choice.selected ? 2.8 : 1
                borderColor: choice.selected ? "white" : Qt.rgba(1, 1, 1, 0.2)
            }
            StrokeIcon {
                anchors.centerIn: parent
                name: choice.preset.icon
                size: 24
                color: "white"
            }
            FocusRing {
                target: choice
                radius: 26
            }
        }
        PlainText {
            id: nameText
            anchors.horizontalCenter: parent.horizontalCenter
            text: choice.preset.displayName
            color: choice.selected ? "white" : AppleTvTheme.secondaryText
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 10
            font.weight: choice.selected ? Font.Bold : Font.Normal
        }
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: choice.chosen()
    }
}
