import QtQuick
import Kavex

// The controls over the video: a gradient, the top bar and the bottom panel. Fades with
// `showControls` and takes no pointer input while hidden, nor any input while `covered` by a
// sheet that holds the keyboard (so that Tab stays in the sheet). Below 280 points of height the
// compact layout drops the top bar. Its buttons are Tab stops, in the order they stand on screen.
FocusScope {
    id: overlay

    required property PlayerScreenState screenState
    readonly property bool compactHeight: height < 280
    property bool covered: false

    // Gives the keyboard to the first button, or with `last` to the last one.
    function focusEdge(last) {
        const buttons = []
        for (let item = topBar.visible ? topBar : bottomBar; item; ) {
            const next = item.nextItemInFocusChain(true)
            if (!next || buttons.indexOf(next) >= 0 || !overlay.holds(next))
                break
            buttons.push(next)
            item = next
        }
        if (buttons.length > 0)
            buttons[last ? buttons.length - 1 : 0].forceActiveFocus(last ? Qt.BacktabFocusReason
                                                                         : Qt.TabFocusReason)
    }

    function holds(item) {
        for (let it = item; it; it = it.parent) {
            if (it === overlay)
                return true
        }
        return false
    }

    opacity: screenState.controls.showControls ? 1 : 0
    enabled: screenState.controls.showControls && !covered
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
        id: topBar
        objectName: "playerTopBar"
        visible: !overlay.compactHeight
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: overlay.width < 600 ? 14 : 24
        screenState: overlay.screenState
    }

    PlayerBottomBar {
        id: bottomBar
        objectName: "playerBottomBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: overlay.compactHeight ? 8 : (overlay.width < 600 ? 14 : 24)
        screenState: overlay.screenState
        compactHeight: overlay.compactHeight
    }
}
