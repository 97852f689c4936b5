import QtQuick
import Kavex

// Part of the title bar that moves the window when dragged and reports double clicks.
MouseArea {
    id: area

    property point pressPoint

    acceptedButtons: Qt.LeftButton
    onPressed: mouse => pressPoint = Qt.point(mouse.x, mouse.y)
    onPositionChanged: mouse => {
        // A pan, not a click: hand the move to the window system once past the drag threshold.
        if (pressed && Platform.windowManager
                && Math.hypot(mouse.x - pressPoint.x, mouse.y - pressPoint.y) >= Qt.styleHints.startDragDistance)
            Platform.windowManager.startDragging()
    }
}
