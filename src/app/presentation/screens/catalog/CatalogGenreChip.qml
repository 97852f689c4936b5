import QtQuick
import Qt5Compat.GraphicalEffects
import Kavex

// One genre chip: white with bold black text and a soft glow when selected, frosted otherwise.
// Enter or Space chooses it; in a row that moves the focus with the arrows the row is the Tab
// stop (`tabStop: false`).
FocusScope {
    id: chip

    property string label
    property bool selected: false
    property bool tabStop: true

    signal chosen()

    implicitWidth: text.implicitWidth + 32
    implicitHeight: 40
    activeFocusOnTab: tabStop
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
        anchors.fill: face
        glowRadius: 10
        spread: 0
        cornerRadius: face.radius + glowRadius
        color: Qt.rgba(1, 1, 1, 0.25)
        opacity: chip.selected ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 250 } }
    }
    Rectangle {
        id: face
        anchors.fill: parent
        anchors.topMargin: 2
        anchors.bottomMargin: 2
        radius: height / 2
        color: chip.selected ? "white" : pointer.containsMouse ? Qt.rgba(1, 1, 1, 0.16) : Qt.rgba(1, 1, 1, 0.08)
        border.width: 0.8
        border.color: Qt.rgba(1, 1, 1, 0.18)
        Behavior on color { ColorAnimation { duration: 250 } }

        FocusRing {
            target: chip
            radius: face.radius
        }
    }
    PlainText {
        id: text
        anchors.centerIn: parent
        text: chip.label
        color: chip.selected ? "black" : "white"
        font.family: AppleTvTheme.fontFamily
        font.pixelSize: 13
        font.weight: chip.selected ? Font.Bold : Font.Medium
        Behavior on color { ColorAnimation { duration: 250 } }
    }
    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.chosen()
    }
}
