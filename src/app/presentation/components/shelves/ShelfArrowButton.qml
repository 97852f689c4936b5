import QtQuick
import Qt5Compat.GraphicalEffects
import Kavex

// A frosted round button with a chevron, shown over a shelf's row while it is hovered.
Item {
    id: button

    property Item blurSource: null
    // "left" or "right".
    property string direction: "right"
    property real diameter: 44

    signal clicked()

    width: diameter
    height: diameter

    RectangularGlow {
        anchors.fill: parent
        anchors.topMargin: 3
        anchors.bottomMargin: -3
        glowRadius: 10
        spread: 0.1
        cornerRadius: button.diameter / 2 + glowRadius
        color: Qt.rgba(0, 0, 0, 0.45)
    }

    FrostedGlass {
        anchors.fill: parent
        blurSource: button.blurSource
        radius: button.diameter / 2
        tint: Qt.rgba(1, 1, 1, mouse.containsMouse ? 0.2 : 0.12)
        borderColor: Qt.rgba(1, 1, 1, 0.25)
    }

    StrokeIcon {
        anchors.centerIn: parent
        name: button.direction === "left" ? "chevron-left" : "chevron-right"
        size: 24
        color: "white"
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
