import QtQuick
import Kavex

// Wraps every page: the title bar above the content, or the content alone in test mode and while
// the player fills the window. The surface under both is the window's own black.
Item {
    id: frame

    default property alias content: contentArea.data
    // Off in test mode: then the content is shown alone.
    property bool desktopFrame: !Platform.testMode
    readonly property bool showsTitleBar: desktopFrame && !WindowFrameController.isFullScreen

    Loader {
        id: titleBar
        objectName: "titleBarLoader"
        active: frame.showsTitleBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: active ? 38 : 0
        sourceComponent: WindowTitleBar { _isDesktopPlatform: frame.desktopFrame }
    }

    Item {
        id: contentArea
        objectName: "frameContent"
        anchors { left: parent.left; right: parent.right; top: titleBar.bottom; bottom: parent.bottom }
    }

    WindowResizeEdges {
        anchors.fill: parent
        visible: frame.showsTitleBar && !(titleBar.item && titleBar.item._isMaximized)
    }
}
