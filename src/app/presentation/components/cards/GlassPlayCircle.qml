import QtQuick
import Kavex

// The frosted circle with a play icon that a hovered card shows in its middle.
FrostedGlass {
    id: circle

    property real diameter: 46
    property real iconSize: 19

    width: diameter
    height: diameter
    radius: diameter / 2
    tint: Qt.rgba(1, 1, 1, 0.18)
    borderColor: Qt.rgba(1, 1, 1, 0.35)

    StrokeIcon {
        anchors.centerIn: parent
        // The triangle's weight sits left of its box; nudge it to look centred.
        anchors.horizontalCenterOffset: circle.iconSize * 0.08
        name: "play"
        size: circle.iconSize
        color: "white"
    }
}
