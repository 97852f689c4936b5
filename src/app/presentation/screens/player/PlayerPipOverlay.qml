import QtQuick
import Kavex

// The compact overlay of the picture-in-picture window: the title with restore and close
// buttons, back and forward 10 s around the play/pause disc, and a thin progress bar. Its
// controls fade in with the pointer and hide themselves after 3 s. Dragging anywhere moves the
// small window; its edges resize it.
Item {
    id: overlay

    required property PlayerScreenState screenState
    readonly property PlayerPip pip: screenState.pip

    // Press-and-move beyond this many points drags the window instead of tapping.
    readonly property real dragThreshold: 6

    MouseArea {
        id: pointer
        objectName: "pipPointerArea"
        anchors.fill: parent
        hoverEnabled: true
        property point pressedAt
        property bool dragging: false
        onEntered: overlay.pip.pointerMoved()
        onPressed: mouse => {
            pressedAt = Qt.point(mouse.x, mouse.y)
            dragging = false
        }
        onPositionChanged: mouse => {
            overlay.pip.pointerMoved()
            if (!pressed || dragging)
                return
            if (Math.abs(mouse.x - pressedAt.x) + Math.abs(mouse.y - pressedAt.y) > overlay.dragThreshold) {
                dragging = true
                if (Platform.windowManager)
                    Platform.windowManager.startDragging()
            }
        }
        onClicked: {
            if (!dragging)
                overlay.pip.tapped()
        }
        onCanceled: dragging = false
    }

    Item {
        id: content
        objectName: "pipControls"
        anchors.fill: parent
        opacity: overlay.pip.showPipControls ? 1 : 0
        visible: opacity > 0
        enabled: overlay.pip.showPipControls
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: Qt.rgba(0, 0, 0, 0.75) }
                GradientStop { position: 0.5; color: "transparent" }
                GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.85) }
            }
        }

        Row {
            id: topRow
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 10 }
            spacing: 6
            PlainText {
                objectName: "pipTitle"
                width: topRow.width - restoreButton.width - closeButton.width - 2 * topRow.spacing
                anchors.verticalCenter: parent.verticalCenter
                text: overlay.screenState.session.title
                color: "white"
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 11
                font.weight: Font.Bold
            }
            PlayerGlassButton {
                id: restoreButton
                objectName: "pipRestoreButton"
                width: 26; height: 26
                iconName: "maximize-2"; iconSize: 13
                tooltip: "Volver al reproductor (P)"
                onClicked: overlay.pip.togglePip()
            }
            PlayerGlassButton {
                id: closeButton
                objectName: "pipCloseButton"
                width: 26; height: 26
                iconName: "x"; iconSize: 14
                tooltip: "Cerrar"
                onClicked: overlay.pip.closeFromPip()
            }
        }

        Row {
            anchors.centerIn: parent
            spacing: 14
            PlayerGlassButton {
                objectName: "pipSeekBackButton"
                anchors.verticalCenter: parent.verticalCenter
                width: 30; height: 30
                iconName: "rotate-ccw"; iconSize: 15
                tooltip: "Retroceder 10s (←)"
                onClicked: {
                    overlay.screenState.controls._seekRelative(-10)
                    overlay.pip._resetPipControlsTimer()
                }
            }
            PlayerGlassButton {
                objectName: "pipPlayPauseButton"
                anchors.verticalCenter: parent.verticalCenter
                width: 36; height: 36
                solid: true
                iconName: overlay.screenState.session.isPlaying ? "pause" : "play"
                iconSize: 17
                tooltip: overlay.screenState.session.isPlaying ? "Pausa (Espacio)" : "Reproducir (Espacio)"
                onClicked: {
                    overlay.screenState.controls._togglePlayPause()
                    overlay.pip._resetPipControlsTimer()
                }
            }
            PlayerGlassButton {
                objectName: "pipSeekForwardButton"
                anchors.verticalCenter: parent.verticalCenter
                width: 30; height: 30
                iconName: "rotate-cw"; iconSize: 15
                tooltip: "Adelantar 10s (→)"
                onClicked: {
                    overlay.screenState.controls._seekRelative(10)
                    overlay.pip._resetPipControlsTimer()
                }
            }
        }

        Rectangle {
            objectName: "pipProgress"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 3
            color: Qt.rgba(1, 1, 1, 0.24)
            Rectangle {
                width: parent.width * overlay.screenState.session.playedFraction
                height: parent.height
                color: "white"
            }
        }
    }

    // The small window has no frame: its edges resize it.
    WindowResizeEdges {
        anchors.fill: parent
        visible: !Platform.testMode
    }
}
