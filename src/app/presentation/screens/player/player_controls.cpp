// What the user does on the player: play and pause, seeking, volume, full screen, the seek bar,
// the controls' auto-hide, toasts and the keyboard.
#include "presentation/screens/player/player_controls.h"

#include "core/logging/log_categories.h"
#include "platform/plugin_registry.h"
#include "player/player_engine.h"
#include "presentation/components/window/window_frame_controller.h"
#include "presentation/screens/player/player_pip.h"
#include "presentation/screens/player/player_session.h"
#include "presentation/screens/player/player_tracks.h"
#include "presentation/screens/player/volume_preferences.h"

#include <cmath>

namespace kavex {

// Session, tracks and pip are used without null checks, here or later, so they must be valid and
// outlive this object. The platform registry is different: it may be absent and is tested at each
// use.
PlayerControls::PlayerControls(PlayerSession *session, PlayerTracks *tracks, PlayerPip *pip,
                               QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_tracks(tracks)
    , m_pip(pip) {
    m_hideControlsTimer.setSingleShot(true);
    m_feedbackTimer.setSingleShot(true);
    setTimings(PlayerTimings{});

    // An expiry during a drag or a hold is ignored, and the timer is single-shot, so it does not
    // come back by itself. Ending the drag or the hold starts it again.
    connect(&m_hideControlsTimer, &QTimer::timeout, this, [this] {
        if (!isShown() || m_isDragging || m_held)
            return;
        setShowControls(false);
    });
    connect(&m_feedbackTimer, &QTimer::timeout, this, [this] {
        m_feedbackMessage.clear();
        emit feedbackMessageChanged();
    });
    // The seek bar's value is derived from the session's position when no drag is under way, so
    // position changes are passed on as its own signal.
    connect(m_session, &PlayerSession::positionChanged, this, &PlayerControls::seekBarValueChanged);
    connect(m_session, &PlayerSession::streamStateChanged, this,
            &PlayerControls::showControlsOverlayChanged);
    connect(m_pip, &PlayerPip::isPipModeChanged, this, &PlayerControls::showControlsOverlayChanged);
}

void PlayerControls::setTimings(const PlayerTimings &timings) {
    m_hideControlsTimer.setInterval(timings.hideControls);
    m_feedbackTimer.setInterval(timings.feedback);
}

bool PlayerControls::isShown() const {
    return m_session->isShown();
}

// Does not ask isShown(), unlike the user actions, so full screen and the timers are also ended
// when the session no longer counts as shown.
void PlayerControls::close() {
    WindowFrameController::instance().setFullScreen(false);
    m_feedbackTimer.stop();
    m_hideControlsTimer.stop();
    if (m_isNativeFullscreen)
        setNativeFullscreen(false);
}

// Tells whether an overlay makes sense at all in the current stream state; m_showControls is the
// separate auto-hide state.
bool PlayerControls::showControlsOverlay() const {
    return !m_session->isLoading() && !m_session->needsLogin() &&
           m_session->playbackError().isEmpty() && !m_pip->isPipMode();
}

double PlayerControls::seekBarValue() const {
    // During a drag the bar follows the pointer, so playback moving on cannot pull the handle
    // back.
    return m_isDragging ? m_dragValue : m_session->playedFraction();
}

void PlayerControls::setShowControls(bool show) {
    if (m_showControls == show)
        return;
    m_showControls = show;
    emit showControlsChanged();
}

void PlayerControls::_togglePlayPause() {
    if (!isShown())
        return;
    m_session->engine()->playOrPause();
    setShowControls(true);
    _resetHideControlsTimer();
}

void PlayerControls::_seekRelative(double seconds) {
    if (!isShown())
        return;
    // Positions are in milliseconds: at 4000, a step of -10 s gives -6000 and is clamped to 0. The
    // inner qMax keeps the upper bound from falling below the lower one, which qBound requires.
    const qint64 target =
        qBound<qint64>(0, m_session->position() + qint64(std::trunc(seconds * 1000)),
                       qMax<qint64>(0, m_session->duration()));
    m_session->seekTo(target);
    setShowControls(true);
    _resetHideControlsTimer();
}

void PlayerControls::_toggleMute() {
    if (!isShown())
        return;
    PlayerEngine *engine = m_session->engine();
    // Muted simply means volume 0, with no flag and no memory of the earlier level, so unmuting
    // goes to 100.
    if (engine->volume() == 0) {
        _setVolume(100);
        _showFeedback(QStringLiteral("Sonido activado"));
    } else {
        _setVolume(0);
        _showFeedback(QStringLiteral("Silenciado"));
    }
    _showControlsTemporarily();
}

void PlayerControls::restoreVolume() {
    Preferences *preferences = m_platform ? m_platform->preferences() : nullptr;
    if (const std::optional<double> volume = VolumePreferences(preferences).read()) {
        // Set on the engine directly, since _setVolume() would write the value just read back to
        // the preferences. With nothing stored, the engine keeps its volume.
        m_session->engine()->setVolume(*volume);
        emit volumeChanged(*volume);
    }
}

// Does not clamp: callers must pass 0 to 100. The value is also stored, so muting stores 0.
void PlayerControls::_setVolume(double volume) {
    m_session->engine()->setVolume(volume);
    VolumePreferences(m_platform ? m_platform->preferences() : nullptr).write(volume);
    emit volumeChanged(volume);
}

void PlayerControls::setVolume(double volume) {
    if (isShown())
        _setVolume(qBound(0.0, volume, 100.0));
}

// The step is a fraction of the full range: 0.1 means 10 points, so 95 goes up to 105 and is
// clamped to 100.
void PlayerControls::_adjustVolume(double step) {
    if (!isShown())
        return;
    PlayerEngine *engine = m_session->engine();
    // Rounded to a millionth first so that 0.1 steps never truncate to one percent less.
    const double volume =
        qBound(0.0, std::round((engine->volume() + step * 100) * 1e6) / 1e6, 100.0);
    _setVolume(volume);
    _showFeedback(QStringLiteral("Volumen: %1%").arg(int(volume)));
    _showControlsTemporarily();
}

// Switches the platform window and nothing else; the flag, the frame controller and the signal are
// up to the caller.
void PlayerControls::setNativeFullscreen(bool on) {
    if (WindowManager *window = m_platform ? m_platform->windowManager() : nullptr)
        window->setFullScreen(on);
    else
        qCInfo(lcPlayer) << "Error al alternar pantalla completa: no window manager";
}

void PlayerControls::_toggleFullscreen() {
    if (!isShown())
        return;
    const bool enter = !m_isNativeFullscreen;
    // The native window and the frame controller are told the same value so that they stay in
    // step.
    setNativeFullscreen(enter);
    WindowFrameController::instance().setFullScreen(enter);
    m_isNativeFullscreen = enter;
    emit isNativeFullscreenChanged();
    _showFeedback(enter ? QStringLiteral("Pantalla completa") : QStringLiteral("Ventana normal"));
}

// Unlike the toggle, this can only leave full screen, and it shows no toast.
void PlayerControls::leaveNativeFullscreen() {
    if (!isShown() || !m_isNativeFullscreen)
        return;
    setNativeFullscreen(false);
    WindowFrameController::instance().setFullScreen(false);
    m_isNativeFullscreen = false;
    emit isNativeFullscreenChanged();
}

void PlayerControls::setHeld(bool held) {
    if (m_held == held)
        return;
    m_held = held;
    emit heldChanged();
    // The timer may have run out unheeded during the hold, so it is started afresh on release.
    if (!m_held)
        _resetHideControlsTimer();
}

void PlayerControls::hideControls() {
    m_hideControlsTimer.stop();
    setShowControls(false);
}

void PlayerControls::_toggleControls() {
    if (!isShown())
        return;
    setShowControls(!m_showControls);
    // When hiding, a running timer can be left alone: its expiry would set the value already held,
    // which setShowControls() ignores.
    if (m_showControls)
        _resetHideControlsTimer();
}

void PlayerControls::_showControlsTemporarily() {
    if (!isShown())
        return;
    setShowControls(true);
    _resetHideControlsTimer();
}

// Callers must show the controls first, because hidden controls start no timer. Nor does a paused
// video, so its controls stay up. Stopping first gives the full interval again after each action.
void PlayerControls::_resetHideControlsTimer() {
    m_hideControlsTimer.stop();
    if (isShown() && m_showControls && m_session->isPlaying())
        m_hideControlsTimer.start();
}

void PlayerControls::_showFeedback(const QString &text) {
    if (!isShown())
        return;
    // Restarting gives a new text its full time on screen; it replaces the earlier toast instead
    // of queueing behind it.
    m_feedbackTimer.stop();
    m_feedbackMessage = text;
    emit feedbackMessageChanged();
    m_feedbackTimer.start();
}

void PlayerControls::seekBarDragStarted(double value) {
    if (!isShown())
        return;
    m_isDragging = true;
    m_dragValue = qBound(0.0, value, 1.0);
    // Must be paired with the release in seekBarDragEnded(), which also clears the drag flag.
    m_session->setPositionHeld(true);
    emit dragChanged();
    emit seekBarValueChanged();
}

void PlayerControls::seekBarDragMoved(double value) {
    if (!isShown())
        return;
    m_dragValue = qBound(0.0, value, 1.0);
    emit dragChanged();
    emit seekBarValueChanged();
    _resetHideControlsTimer();
}

void PlayerControls::seekBarDragEnded(double value) {
    if (!isShown())
        return;
    // The released fraction is scaled by the duration: 0.25 of 3,600,000 ms gives 900,000 ms.
    const qint64 target = qint64(qBound(0.0, value, 1.0) * double(m_session->duration()));
    // The flag is cleared before the signals, so listeners reading seekBarValue() get the
    // session's fraction, not the old drag value.
    m_isDragging = false;
    m_session->setPositionHeld(false);
    m_session->seekTo(target);
    emit dragChanged();
    emit seekBarValueChanged();
    _resetHideControlsTimer();
}

// Returns true if the key was used. Auto-repeat is refused, so holding an arrow key seeks or
// changes the volume once.
bool PlayerControls::handleKey(int key, bool isAutoRepeat) {
    if (isAutoRepeat || !isShown())
        return false;
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Enter:
    case Qt::Key_Return: {
        // Read before the toggle, because the toast names the action just taken.
        const bool wasPlaying = m_session->isPlaying();
        _togglePlayPause();
        _showFeedback(wasPlaying ? QStringLiteral("Pausa") : QStringLiteral("Reproducir"));
        return true;
    }
    case Qt::Key_Right:
        _seekRelative(10);
        _showFeedback(QStringLiteral("+10s"));
        return true;
    case Qt::Key_Left:
        _seekRelative(-10);
        _showFeedback(QStringLiteral("-10s"));
        return true;
    case Qt::Key_Up:
        _adjustVolume(0.1);
        return true;
    case Qt::Key_Down:
        _adjustVolume(-0.1);
        return true;
    case Qt::Key_M:
        _toggleMute();
        return true;
    case Qt::Key_F:
        _toggleFullscreen();
        return true;
    case Qt::Key_P:
        m_pip->togglePip();
        return true;
    case Qt::Key_A:
        m_tracks->_cycleAudioTrack();
        return true;
    case Qt::Key_S:
        m_tracks->_cycleSubtitleTrack();
        return true;
    case Qt::Key_BracketRight:
        m_tracks->_cycleSpeed(false);
        return true;
    case Qt::Key_BracketLeft:
        m_tracks->_cycleSpeed(true);
        return true;
    case Qt::Key_Escape:
    case Qt::Key_Back:
        // Backs out one level per press: picture-in-picture first, then full screen, and a request
        // to close when neither is on.
        if (m_pip->isPipMode())
            m_pip->togglePip();
        else if (!m_isNativeFullscreen)
            emit closeRequested();
        else
            _toggleFullscreen();
        return true;
    case Qt::Key_MediaTogglePlayPause:
        _togglePlayPause();
        return true;
    case Qt::Key_MediaPlay:
        // The dedicated play and pause keys call the engine's own play and pause, so pressing Play
        // during playback does not pause it.
        m_session->engine()->play();
        _showFeedback(QStringLiteral("Reproducir"));
        return true;
    case Qt::Key_MediaPause:
        m_session->engine()->pause();
        _showFeedback(QStringLiteral("Pausa"));
        return true;
    case Qt::Key_MediaNext:
        // Without a next episode the key is reported as unused, leaving it to other handlers.
        if (!m_session->hasNextEpisode())
            return false;
        m_session->playNextEpisode();
        return true;
    case Qt::Key_MediaPrevious:
        if (!m_session->hasPreviousEpisode())
            return false;
        m_session->playPreviousEpisode();
        return true;
    default:
        return false;
    }
}

} // namespace kavex
