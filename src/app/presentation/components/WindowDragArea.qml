import QtQuick
import Kavex

// Part of the title bar that moves the window when dragged and reports double clicks.
Item {
    id: area

    signal doubleClicked

    DragHandler {
        target: null
        grabPermissions: PointerHandler.CanTakeOverFromAnything
        onActiveChanged: if (active && Platform.windowManager) Platform.windowManager.startDragging()
    }
    TapHandler {
        onDoubleTapped: area.doubleClicked()
    }
}
