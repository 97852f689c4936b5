// The player screen's parts, and what each hears from the others.
#include "presentation/screens/player/player_screen_state.h"

#include "platform/plugin_registry.h"

#include <QCoreApplication>

namespace kavex {

// Builds the parts of the player, wires their signals together and passes opening, closing,
// timings and the platform on to them. Later parts take pointers to earlier ones, so m_session is
// built first and destroyed last. Requests between parts travel as the signals connected here, and
// close and episode requests are emitted again for the page. _open() and _close() run their steps
// in a fixed order, and the session's opened and closed flags make each a one-time step.
PlayerScreenState::PlayerScreenState(QObject *parent)
    : QObject(parent)
    , m_session(this)
    , m_tracks(&m_session, this)
    , m_pip(&m_session, &m_tracks, this)
    , m_controls(&m_session, &m_tracks, &m_pip, this)
    , m_mediaSession(&m_session, &m_tracks, &m_controls, this) {
    // Controls that appear stay for their full time from the moment the stream plays or a sheet
    // is asked for.
    connect(&m_session, &PlayerSession::streamOpened, &m_controls,
            &PlayerControls::_resetHideControlsTimer);
    connect(&m_tracks, &PlayerTracks::speedSelectorRequested, &m_controls,
            &PlayerControls::_resetHideControlsTimer);
    connect(&m_tracks, &PlayerTracks::audioSubtitleSelectorRequested, &m_controls,
            &PlayerControls::_resetHideControlsTimer);
    connect(&m_tracks, &PlayerTracks::feedbackRequested, &m_controls,
            &PlayerControls::_showFeedback);

    // m_pip is built before m_controls and holds no pointer to it, so what it needs from the
    // controls goes out as signals.
    connect(&m_pip, &PlayerPip::nativeFullscreenLeaveRequested, &m_controls,
            &PlayerControls::leaveNativeFullscreen);
    connect(&m_pip, &PlayerPip::normalControlsHideRequested, &m_controls,
            &PlayerControls::hideControls);
    connect(&m_pip, &PlayerPip::normalControlsShowRequested, &m_controls,
            &PlayerControls::_showControlsTemporarily);
    connect(&m_pip, &PlayerPip::feedbackRequested, &m_controls, &PlayerControls::_showFeedback);

    connect(&m_controls, &PlayerControls::closeRequested, this, &PlayerScreenState::closeRequested);
    connect(&m_pip, &PlayerPip::closeRequested, this, &PlayerScreenState::closeRequested);
    connect(&m_session, &PlayerSession::nextEpisodeRequested, this,
            &PlayerScreenState::nextEpisodeRequested);
    connect(&m_session, &PlayerSession::previousEpisodeRequested, this,
            &PlayerScreenState::previousEpisodeRequested);

    // When the program quits with the player open, the closing steps run while the stores and
    // the platform plug-ins still exist (the window, and this page with it, go after them).
    if (QCoreApplication *app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            if (m_session.isOpened())
                _close();
        });
    }
}

PlayerScreenState::~PlayerScreenState() {
    // The members are still alive in the destructor's body, so _close() can reach them all.
    // isOpened() stays true after closing; the check inside _close() stops a second run.
    if (m_session.isOpened())
        _close();
}

void PlayerScreenState::setEngineFactory(PlayerSession::EngineFactory factory) {
    m_session.setEngineFactory(std::move(factory));
}

void PlayerScreenState::setTimings(const PlayerTimings &timings) {
    m_session.setTimings(timings);
    m_controls.setTimings(timings);
    m_pip.setTimings(timings);
}

void PlayerScreenState::setPlatform(PluginRegistry *platform) {
    if (m_platform == platform)
        return;
    // A QPointer: it reads as null once the registry is destroyed.
    m_platform = platform;
    m_session.setPlatform(platform);
    m_controls.setPlatform(platform);
    m_tracks.setPlatform(platform);
    m_pip.setPlatform(platform);
    m_mediaSession.setPlatform(platform);
    emit platformChanged();
}

void PlayerScreenState::_open() {
    if (m_session.isOpened() || m_session.isClosed())
        return;
    // engine() makes the engine here, so the tracks are listening before m_session._open() starts
    // the stream.
    m_tracks.subscribe(m_session.engine());
    m_controls.restoreVolume();
    m_pip.open();
    m_session._open();
    m_mediaSession.open();
}

void PlayerScreenState::_close() {
    if (m_session.isClosed())
        return;
    m_controls.close();
    m_tracks.unsubscribe();
    m_pip.close();
    m_mediaSession.close();
    // The session goes last because it disposes of the engine the other parts have been using.
    m_session._close();
}

} // namespace kavex
