import QtQuick
import Kavex

// The controls over the video: a gradient, the top bar and the bottom panel. Fades with
// `showControls` and takes no pointer input while hidden. Below 280 points of height the
// compact layout drops the top bar.
Item {
    id: overlay

    required property PlayerScreenState screenState
    readonly property bool compactHeight: height < 280

    opacity: screenState.controls.showControls ? 1 : 0
    enabled: screenState.controls.showControls
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(0, 0, 0, 0.85) }
            GradientStop { position: 0.42; color: "transparent" }
            GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.9) }
        }
    }

    PlayerTopBar {
        objectName: "playerTopBar"
        visible: !overlay.compactHeight
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: overlay.width < 600 ? 14 : 24
        screenState: overlay.screenState
    }

    PlayerBottomBar {
        objectName: "playerBottomBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: overlay.compactHeight ? 8 : (overlay.width < 600 ? 14 : 24)
        screenState: overlay.screenState
        compactHeight: overlay.compactHeight
    }
}
