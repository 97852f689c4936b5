import QtQuick
import Kavex

// One title-bar button: 44 × 38, its ground fading in over 140 ms while hovered.
Item {
    id: button

    property string icon
    property real iconSize: 14
    property bool isClose: false
    property bool _isHovered: hover.hovered
    signal tapped

    width: 44
    height: 38

    Rectangle {
        anchors.fill: parent
        color: button._isHovered ? (button.isClose ? "#FF453A" : Qt.rgba(1, 1, 1, 0.15))
                                 : (button.isClose ? Qt.rgba(1, 0.27, 0.23, 0) : Qt.rgba(1, 1, 1, 0))
        Behavior on color { ColorAnimation { duration: 140 } }
    }
    StrokeIcon {
        anchors.centerIn: parent
        name: button.icon
        size: button.iconSize
        color: button._isHovered ? "white" : Qt.rgba(1, 1, 1, 0.7)
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: button.tapped()
    }
}
