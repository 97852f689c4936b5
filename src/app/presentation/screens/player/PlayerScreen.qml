import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Kavex

// The full-window player. Opened through the page stack with the title's inputs:
//
//     PageStack.open(PageStack.pageUrl("screens/player/PlayerScreen.qml"),
//                    { title: ..., streamUrl: ..., mediaId: ..., mediaType: ...,
//                      startPositionMs: entry.positionMillis })
//
// `nextEpisodeAction` / `previousEpisodeAction` are functions the opener gives when there is an
// episode to jump to; the opener closes this page and opens the next player.
//
// Layers, bottom to top: the title's picture or the video, the buffering spinner, the loading,
// sign-in or error view, the controls (or the picture-in-picture overlay), the toasts and the
// next-episode window.
//
// Keyboard: the player's own keys (Space, arrows, A, S, F, P, M, Escape, ...) work wherever the
// focus is on it; Tab shows the controls and walks their buttons, which Enter or Space press, and
// the controls stay up while the keyboard is on them or in a sheet opened from them.
FocusScope {
    id: screen
    objectName: "playerScreen"

    property string title
    property string subtitle
    property string streamUrl
    property string imageUrl
    property string mediaId
    property string mediaType: "movie"
    property string nextEpisodeTitle
    property var startPositionMs
    property var genres: []
    property var nextEpisodeAction: null
    property var previousEpisodeAction: null

    readonly property PlayerScreenState screenState: playerState

    focus: true

    PlayerScreenState {
        id: playerState
        platform: Platform
        session.title: screen.title
        session.subtitle: screen.subtitle
        session.streamUrl: screen.streamUrl
        session.imageUrl: screen.imageUrl
        session.mediaId: screen.mediaId
        session.mediaType: screen.mediaType
        session.nextEpisodeTitle: screen.nextEpisodeTitle
        session.startPositionMs: screen.startPositionMs
        session.genres: screen.genres
        session.hasNextEpisode: typeof screen.nextEpisodeAction === "function"
        session.hasPreviousEpisode: typeof screen.previousEpisodeAction === "function"

        onCloseRequested: PageStack.close()
        onNextEpisodeRequested: {
            if (typeof screen.nextEpisodeAction === "function")
                screen.nextEpisodeAction()
        }
        onPreviousEpisodeRequested: {
            if (typeof screen.previousEpisodeAction === "function")
                screen.previousEpisodeAction()
        }
    }

    Component.onCompleted: {
        screen.forceActiveFocus()
        playerState._open()
    }
    Component.onDestruction: playerState._close()
    StackView.onRemoved: playerState._close()

    Keys.onPressed: event => {
        const tab = event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab
        if (tab && playerState.controls.showControlsOverlay && !controls.covered) {
            // Only the screen itself gets here: a focused button moves the focus on its own.
            event.accepted = true
            playerState.controls._showControlsTemporarily()
            controls.focusEdge(event.key === Qt.Key_Backtab || (event.modifiers & Qt.ShiftModifier))
            return
        }
        event.accepted = playerState.controls.handleKey(event.key, event.isAutoRepeat)
    }

    Binding {
        target: playerState.controls
        property: "held"
        value: controls.activeFocus
               || (trackSheet.open && controls.holds(trackSheet.returnFocusTarget))
               || (speedSheet.open && controls.holds(speedSheet.returnFocusTarget))
    }

    // Keys come back to the player once no panel holds them: the loading, sign-in and error
    // views go with a change of the stream's state.
    Connections {
        target: playerState.session
        function onStreamStateChanged() {
            if (playerState.session.showVideo && !screen.activeFocus)
                screen.forceActiveFocus()
        }
    }
    Connections {
        target: screen.Window.window
        function onVisibilityChanged(visibility) {
            if (visibility === Window.Minimized)
                playerState.session.applicationHidden()
        }
    }

    // The video draws every pixel of the page itself (bars included), so this ground is only
    // drawn while there is no video.
    Rectangle {
        anchors.fill: parent
        color: "black"
        visible: !playerState.session.showVideo
    }

    // Background: the picture while there is no video, else the video.
    KavexNetworkImage {
        anchors.fill: parent
        visible: !playerState.session.showVideo && screen.imageUrl.length > 0
        url: screen.imageUrl
        cacheWidth: Math.ceil(width)
        cacheHeight: Math.ceil(height)
    }
    KavexVideoSurface {
        id: video
        objectName: "videoSurface"
        anchors.fill: parent
        // In the scene from the page's first frame, drawing nothing until there is video: the
        // engine's render context is made then, so the stream opens as soon as it is resolved
        // instead of a frame later, behind the first frame of the controls.
        opacity: playerState.session.showVideo ? 1 : 0
        player: playerState.session.player
    }

    // Taps and pointer movement over the whole player. A single tap waits a moment so that a
    // double tap does not also flip the controls.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: playerState.controls.showControls || !playerState.session.showVideo ? Qt.ArrowCursor : Qt.BlankCursor
        onClicked: singleTap.restart()
        onDoubleClicked: {
            singleTap.stop()
            playerState.controls._toggleFullscreen()
        }
        onPositionChanged: {
            if (playerState.session.showVideo && !playerState.controls.showControls)
                playerState.controls._showControlsTemporarily()
        }
        Timer {
            id: singleTap
            interval: 220
            onTriggered: playerState.controls._toggleControls()
        }
    }

    // Buffering.
    PlayerSpinner {
        objectName: "bufferingSpinner"
        anchors.centerIn: parent
        visible: playerState.session.showBufferingSpinner
        disc: true
        size: 34
    }

    // Loading, sign-in or error.
    Column {
        objectName: "playerLoadingView"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 560)
        visible: playerState.session.isLoading
        spacing: 16
        PlayerSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 40
        }
        PlainText {
            width: parent.width
            text: "Conectando stream de alta velocidad..."
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 16
            font.weight: Font.DemiBold
        }
        PlainText {
            width: parent.width
            text: screen.title
            color: AppleTvTheme.secondaryText
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 14
        }
    }

    Loader {
        anchors.fill: parent
        active: !playerState.session.isLoading && playerState.session.needsLogin
        focus: active
        sourceComponent: Item {
            PlayerMessagePanel {
                objectName: "playerSignInView"
                anchors.centerIn: parent
                maximumWidth: 520
                header: Component {
                    Rectangle {
                        width: 84
                        height: 84
                        radius: 42
                        color: Qt.rgba(1, 1, 1, 0.08)
                        border.width: 0.8
                        border.color: Qt.rgba(1, 1, 1, 0.18)
                        KavexLogo {
                            anchors.centerIn: parent
                            size: 46
                        }
                    }
                }
                title: "Iniciar sesión para reproducir"
                message: "Para disfrutar del contenido y streaming de alta velocidad en KAVEX, vincula tu cuenta de Telegram o ingresa con tu token."
                primaryText: "Iniciar Sesión"
                primaryIcon: "log-in"
                onPrimaryClicked: playerState.session.signIn()
                onSecondaryClicked: playerState.controls.requestClose()
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: !playerState.session.isLoading && !playerState.session.needsLogin
                && playerState.session.playbackError.length > 0
        focus: active
        sourceComponent: Item {
            PlayerMessagePanel {
                objectName: "playerErrorView"
                anchors.centerIn: parent
                maximumWidth: 480
                header: Component {
                    StrokeIcon {
                        name: "circle-alert"
                        size: 52
                        color: AppleTvTheme.error
                    }
                }
                message: playerState.session.playbackError
                primaryText: "Reintentar"
                primaryIcon: "refresh-cw"
                onPrimaryClicked: playerState.session.retry()
                onSecondaryClicked: playerState.controls.requestClose()
            }
        }
    }

    // Controls.
    PlayerControlsOverlay {
        id: controls
        objectName: "playerControls"
        anchors.fill: parent
        // Shown from the moment the controls are asked for, so that Tab finds their buttons
        // while they fade in.
        visible: playerState.controls.showControlsOverlay
                 && (opacity > 0 || playerState.controls.showControls)
        covered: trackSheet.activeFocus || speedSheet.activeFocus
        screenState: playerState
    }

    // Picture-in-picture: the compact overlay in place of the controls.
    PlayerPipOverlay {
        objectName: "pipOverlay"
        anchors.fill: parent
        visible: playerState.pip.showPipOverlay
        screenState: playerState
    }

    // Toasts and the next-episode window.
    PlayerResumeToast {
        objectName: "resumeToast"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 76 - height / 2
        text: playerState.pip.isPipMode ? "" : playerState.session.resumeMessage
    }
    PlayerToast {
        objectName: "feedbackToast"
        anchors.centerIn: parent
        text: playerState.controls.feedbackMessage
    }
    PlayerNextEpisodeCard {
        objectName: "nextEpisodeCard"
        readonly property bool wide: screen.width >= 500
        visible: playerState.session.nextEpisodeVisible && !playerState.pip.isPipMode
        enabled: !controls.covered
        screenState: playerState
        width: wide ? Math.min(330, screen.width - 56) : Math.min(360, screen.width - 32)
        x: wide ? screen.width - width - 28 : Math.max(16, (screen.width - width) / 2)
        y: screen.height - height - (!playerState.controls.showControls ? 36 : (wide ? 150 : 130))
    }

    // The sheets over everything else; while one is open it takes the keys.
    PlayerTrackSheet {
        id: trackSheet
        anchors.fill: parent
        open: playerState.tracks.isTrackSheetOpen
        audioEntries: playerState.tracks.audioSheetEntries
        subtitleEntries: playerState.tracks.subtitleSheetEntries
        audioHeading: playerState.tracks.audioHeading
        hasAudio: playerState.tracks.hasAudio
        onAudioChosen: index => playerState.tracks.chooseAudio(index)
        onSubtitleChosen: index => playerState.tracks.chooseSubtitle(index)
        onCloseRequested: playerState.tracks.closeSheets()
    }
    PlayerSpeedSheet {
        id: speedSheet
        anchors.fill: parent
        open: playerState.tracks.isSpeedSheetOpen
        speeds: playerState.tracks.speedEntries
        currentRate: playerState.tracks.playbackRate
        onSpeedChosen: value => playerState.tracks.chooseSpeed(value)
        onCloseRequested: playerState.tracks.closeSheets()
    }
}
