import QtQuick
import Kavex

// The rounded panel at the bottom: times around the seek bar, then the button row, sized by the
// row's width (and smaller in the compact-height layout) and scaled down when it still does not
// fit.
Rectangle {
    id: panel

    required property PlayerScreenState screenState
    property bool compactHeight: false

    readonly property real rowWidth: width - 2 * padding
    readonly property bool tiny: rowWidth < 380
    readonly property bool small: rowWidth < 600
    readonly property real discSize: tiny || compactHeight ? 36 : (small ? 42 : 48)
    readonly property real buttonSize: tiny || compactHeight ? 28 : (small ? 34 : 38)
    readonly property real iconSize: tiny || compactHeight ? 15 : (small ? 18 : 20)
    readonly property real gap: tiny ? 3.5 : (small ? 6 : 14)
    readonly property real padding: compactHeight ? 10 : 16

    implicitHeight: column.implicitHeight + 2 * padding
    radius: 22
    color: Qt.rgba(0.1, 0.1, 0.11, 0.55)
    border.width: 0.8
    border.color: Qt.rgba(1, 1, 1, 0.12)

    Column {
        id: column
        x: panel.padding
        y: panel.padding
        width: panel.rowWidth
        spacing: panel.compactHeight ? 4 : 10

        Item {
            width: parent.width
            height: 28
            PlainText {
                id: elapsed
                objectName: "elapsedText"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(implicitWidth, 44)
                text: panel.screenState.session.elapsedText
                color: "white"
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 12
            }
            PlayerSeekBar {
                objectName: "seekBar"
                anchors.left: elapsed.right
                anchors.right: remaining.left
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                height: 28
                compact: panel.compactHeight
                value: panel.screenState.controls.seekBarValue
                bufferedFraction: panel.screenState.session.bufferedFraction
                onDragStarted: v => panel.screenState.controls.seekBarDragStarted(v)
                onDragMoved: v => panel.screenState.controls.seekBarDragMoved(v)
                onDragEnded: v => panel.screenState.controls.seekBarDragEnded(v)
            }
            PlainText {
                id: remaining
                objectName: "remainingText"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(implicitWidth, 50)
                horizontalAlignment: Text.AlignRight
                text: panel.screenState.session.remainingText
                color: Qt.rgba(1, 1, 1, 0.75)
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 12
            }
        }

        Item {
            id: rowHolder
            width: parent.width
            height: panel.discSize
            readonly property real needed: left.implicitWidth + right.implicitWidth + panel.gap * 2
            readonly property real fit: Math.min(1, width / Math.max(1, needed))

            Item {
                width: rowHolder.width / rowHolder.fit
                height: rowHolder.height
                scale: rowHolder.fit
                transformOrigin: Item.Left

                Row {
                    id: left
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: panel.gap
                    PlayerGlassButton {
                        visible: panel.screenState.session.hasPreviousEpisode
                        anchors.verticalCenter: parent.verticalCenter
                        width: panel.buttonSize; height: width
                        iconName: "skip-back"; iconSize: panel.iconSize
                        tooltip: "Episodio anterior"
                        onClicked: panel.screenState.session.playPreviousEpisode()
                    }
                    PlayerGlassButton {
                        objectName: "seekBackButton"
                        anchors.verticalCenter: parent.verticalCenter
                        width: panel.buttonSize + 2; height: width
                        iconName: "rotate-ccw"; iconSize: panel.iconSize
                        tooltip: "Retroceder 10s (←)"
                        onClicked: panel.screenState.controls._seekRelative(-10)
                    }
                    PlayerGlassButton {
                        objectName: "playPauseButton"
                        anchors.verticalCenter: parent.verticalCenter
                        width: panel.discSize; height: width
                        solid: true
                        iconName: panel.screenState.session.isPlaying ? "pause" : "play"
                        iconSize: panel.discSize * 0.46
                        tooltip: panel.screenState.session.isPlaying ? "Pausa (Espacio)" : "Reproducir (Espacio)"
                        onClicked: panel.screenState.controls._togglePlayPause()
                    }
                    PlayerGlassButton {
                        objectName: "seekForwardButton"
                        anchors.verticalCenter: parent.verticalCenter
                        width: panel.buttonSize + 2; height: width
                        iconName: "rotate-cw"; iconSize: panel.iconSize
                        tooltip: "Adelantar 10s (→)"
                        onClicked: panel.screenState.controls._seekRelative(10)
                    }
                    PlayerGlassButton {
                        visible: panel.screenState.session.hasNextEpisode
                        anchors.verticalCenter: parent.verticalCenter
                        width: panel.buttonSize; height: width
                        iconName: "skip-forward"; iconSize: panel.iconSize
                        tooltip: "Siguiente episodio"
                        onClicked: panel.screenState.session.playNextEpisode()
                    }
                }

                Row {
                    id: right
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: panel.gap
                    PlayerGlassButton {
                        objectName: "tracksButton"
                        anchors.verticalCenter: parent.verticalCenter
                        width: panel.buttonSize; height: width
                        iconName: "languages"; iconSize: panel.iconSize
                        active: panel.screenState.tracks.tracksHighlighted
                        tooltip: "Audio y Subtítulos (A/S)"
                        onClicked: panel.screenState.tracks._showAudioSubtitleSelector()
                    }
                    PlayerGlassButton {
                        objectName: "speedButton"
                        anchors.verticalCenter: parent.verticalCenter
                        width: panel.buttonSize; height: width
                        iconSize: panel.iconSize
                        readonly property bool normal: panel.screenState.tracks.playbackRate === 1.0
                        label: normal ? "1x" : panel.screenState.tracks.rateText
                        labelColor: normal ? "white" : AppleTvTheme.lightBlue
                        active: !normal
                        tooltip: "Velocidad: " + panel.screenState.tracks.rateText + " ([ / ])"
                        longPressEnabled: true
                        onClicked: panel.screenState.tracks._showSpeedSelector()
                        onLongPressed: panel.screenState.tracks._cycleSpeed(false)
                    }
                    PlayerGlassButton {
                        objectName: "pipButton"
                        anchors.verticalCenter: parent.verticalCenter
                        width: panel.buttonSize; height: width
                        iconName: "picture-in-picture-2"; iconSize: panel.iconSize
                        active: panel.screenState.pip.isPipMode
                        tooltip: "Picture in Picture (P)"
                        onClicked: panel.screenState.pip.togglePip()
                    }
                    PlayerGlassButton {
                        objectName: "fullscreenButton"
                        anchors.verticalCenter: parent.verticalCenter
                        width: panel.buttonSize; height: width
                        iconName: panel.screenState.controls.isNativeFullscreen ? "minimize" : "maximize"
                        iconSize: panel.iconSize
                        active: panel.screenState.controls.isNativeFullscreen
                        tooltip: panel.screenState.controls.isNativeFullscreen ? "Salir de pantalla completa (F)"
                                                                      : "Pantalla completa (F)"
                        onClicked: panel.screenState.controls._toggleFullscreen()
                    }
                }
            }
        }
    }
}
