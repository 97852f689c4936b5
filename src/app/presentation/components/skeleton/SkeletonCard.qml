import QtQuick
import Qt5Compat.GraphicalEffects

// A poster-shaped placeholder: a dark card with a soft shadow, a gloss along its top and two
// caption bars near its bottom-left corner. Its height is 1.5 × its width unless given.
Item {
    id: card

    property real radius: 14

    implicitWidth: 120
    implicitHeight: width * 1.5

    RectangularGlow {
        anchors.fill: body
        anchors.topMargin: 6
        anchors.bottomMargin: -6
        glowRadius: 10
        spread: 0.1
        cornerRadius: card.radius + glowRadius
        color: Qt.rgba(0, 0, 0, 0.45)
    }

    Rectangle {
        id: body
        objectName: "cardBody"
        anchors.fill: parent
        radius: card.radius
        color: "#18181F"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.10)
        antialiasing: true

        // Fades out well above the rounding of its lower corners, so only the top ones show.
        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 1 }
            height: 36
            radius: Math.max(0, card.radius - 1)
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.08) }
                GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
            }
        }

        Column {
            anchors { left: parent.left; bottom: parent.bottom; leftMargin: 10; bottomMargin: 12 }
            spacing: 6
            Rectangle {
                objectName: "titleBar"
                width: card.width * 0.75
                height: 10
                radius: 4
                color: Qt.rgba(1, 1, 1, 0.14)
            }
            Rectangle {
                objectName: "captionBar"
                width: card.width * 0.45
                height: 8
                radius: 4
                color: Qt.rgba(1, 1, 1, 0.08)
            }
        }
    }
}
