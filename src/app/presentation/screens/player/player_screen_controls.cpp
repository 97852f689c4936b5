// What the user does on the player: play and pause, seeking, volume, full screen, speed, the
// seek bar, the controls' auto-hide, toasts, the next-episode window and the keyboard.
#include "core/logging/log_categories.h"
#include "platform/plugin_registry.h"
#include "presentation/components/window/window_frame_controller.h"
#include "presentation/screens/player/player_labels.h"
#include "presentation/screens/player/player_screen_state.h"

#include <cmath>

namespace kavex {

// _cycleSpeed walks this list in order and looks up speeds by exact value. It must contain 1.0,
// the starting point for a rate that is not listed.
const QList<double> &PlayerScreenState::speedList() {
    static const QList<double> speeds{0.5, 0.75, 1.0, 1.25, 1.5, 2.0};
    return speeds;
}

// Shows the controls even if they were hidden, so a key press gives visible feedback.
void PlayerScreenState::_togglePlayPause() {
    if (!isShown())
        return;
    engine()->playOrPause();
    m_showControls = true;
    emit changed();
    _resetHideControlsTimer();
}

void PlayerScreenState::_seekRelative(double seconds) {
    if (!isShown())
        return;
    // Kept within the stream: 10 seconds back from 5000 ms gives -5000, which becomes 0. The inner
    // qMax keeps the upper bound from falling below the lower one, which qBound requires.
    const qint64 target = qBound<qint64>(0, m_position + qint64(std::trunc(seconds * 1000)),
                                         qMax<qint64>(0, m_duration));
    engine()->seek(target);
    // Stored without waiting for the engine's report, so a second quick press counts from the new
    // target: two presses of +10 ask for 20 seconds in all.
    m_position = target;
    m_showControls = true;
    emit changed();
    emit positionChanged();
    _resetHideControlsTimer();
}

// Muted simply means volume 0, and the earlier level is not kept: muting at 40 and pressing again
// gives 100.
void PlayerScreenState::_toggleMute() {
    if (!isShown())
        return;
    if (engine()->volume() == 0) {
        engine()->setVolume(100);
        _showFeedback(QStringLiteral("Sonido activado"));
    } else {
        engine()->setVolume(0);
        _showFeedback(QStringLiteral("Silenciado"));
    }
    _showControlsTemporarily();
}

// The step is a share of the full range, so 0.1 means 10 points. From 95 it would give 105, which
// is held at 100.
void PlayerScreenState::_adjustVolume(double step) {
    if (!isShown())
        return;
    // Rounded to a millionth first so that 0.1 steps never truncate to one percent less.
    const double volume =
        qBound(0.0, std::round((engine()->volume() + step * 100) * 1e6) / 1e6, 100.0);
    engine()->setVolume(volume);
    _showFeedback(QStringLiteral("Volumen: %1%").arg(int(volume)));
    _showControlsTemporarily();
}

void PlayerScreenState::setNativeFullscreen(bool on) {
    if (WindowManager *window = m_platform ? m_platform->windowManager() : nullptr)
        window->setFullScreen(on);
    else
        qCInfo(lcPlayer) << "Error al alternar pantalla completa: no window manager";
}

void PlayerScreenState::_toggleFullscreen() {
    if (!isShown())
        return;
    // Direction comes from the remembered flag, not from the window. The window manager and the
    // app's own frame get the same value.
    const bool enter = !m_isNativeFullscreen;
    setNativeFullscreen(enter);
    WindowFrameController::instance().setFullScreen(enter);
    m_isNativeFullscreen = enter;
    emit changed();
    _showFeedback(enter ? QStringLiteral("Pantalla completa") : QStringLiteral("Ventana normal"));
}

void PlayerScreenState::_toggleControls() {
    if (!isShown())
        return;
    m_showControls = !m_showControls;
    emit changed();
    // Only showing restarts the auto-hide.
    if (m_showControls)
        _resetHideControlsTimer();
}

// Emits changed only when the controls were hidden, so repeated calls just extend the time.
void PlayerScreenState::_showControlsTemporarily() {
    if (!isShown())
        return;
    if (!m_showControls) {
        m_showControls = true;
        emit changed();
    }
    _resetHideControlsTimer();
}

// The old wait is stopped in every case, then started again only while playing with the controls
// on show. Called while paused, it therefore cancels a pending hide and the controls stay.
void PlayerScreenState::_resetHideControlsTimer() {
    m_hideControlsTimer.stop();
    if (isShown() && m_showControls && m_isPlaying)
        m_hideControlsTimer.start();
}

void PlayerScreenState::_showFeedback(const QString &text) {
    if (!isShown())
        return;
    // Restarted for each message, so a toast that replaces another gets its full time.
    m_feedbackTimer.stop();
    m_feedbackMessage = text;
    emit changed();
    m_feedbackTimer.start();
}

void PlayerScreenState::_setSpeed(double speed) {
    if (!isShown())
        return;
    engine()->setRate(speed);
    m_playbackRate = speed;
    emit changed();
    _showFeedback(QStringLiteral("Velocidad: ") + playbackRateText(speed));
}

void PlayerScreenState::_cycleSpeed(bool reverse) {
    const QList<double> &speeds = speedList();
    // An exact comparison of doubles works for rates that came from this list. Any other rate is
    // treated as 1.0.
    qsizetype index = speeds.indexOf(m_playbackRate);
    if (index < 0)
        index = speeds.indexOf(1.0);
    const qsizetype count = speeds.size();
    // Stepping back adds count - 1 instead of subtracting 1, so the index never goes negative.
    // Both ends wrap: from 0.5 back, (0 + 5) % 6 = 5 gives 2.0; from 2.0 forward, (5 + 1) % 6 = 0
    // gives 0.5.
    _setSpeed(speeds.at((index + (reverse ? count - 1 : 1)) % count));
}

void PlayerScreenState::_showSpeedSelector() {
    _resetHideControlsTimer();
    emit speedSelectorRequested();
}

void PlayerScreenState::_showAudioSubtitleSelector() {
    _resetHideControlsTimer();
    emit audioSubtitleSelectorRequested();
}

// The value is a share of the duration from 0 to 1. Starting and moving only record it; the engine
// seeks once, when the drag ends.
void PlayerScreenState::seekBarDragStarted(double value) {
    if (!isShown())
        return;
    m_isDragging = true;
    m_dragValue = qBound(0.0, value, 1.0);
    emit changed();
    emit positionChanged();
}

// Restarts the auto-hide on each move, so the bar does not vanish under a drag in progress.
void PlayerScreenState::seekBarDragMoved(double value) {
    if (!isShown())
        return;
    m_dragValue = qBound(0.0, value, 1.0);
    emit positionChanged();
    _resetHideControlsTimer();
}

void PlayerScreenState::seekBarDragEnded(double value) {
    if (!isShown())
        return;
    // The share becomes milliseconds: 0.25 of 7,200,000 ms seeks to 1,800,000.
    const qint64 target = qint64(qBound(0.0, value, 1.0) * double(m_duration));
    engine()->seek(target);
    // The drag is cleared and the position set before either signal, so a view reading them sees
    // the target and does not jump back to the old position.
    m_isDragging = false;
    m_position = target;
    emit changed();
    emit positionChanged();
    _resetHideControlsTimer();
}

// Only marks the offer as handled; playNextEpisode does not look at this flag and still works
// afterwards.
void PlayerScreenState::dismissNextEpisode() {
    if (!isShown())
        return;
    m_nextEpisodeHandled = true;
    emit changed();
    emit positionChanged();
}

void PlayerScreenState::playNextEpisode() {
    if (isShown() && m_hasNextEpisode)
        emit nextEpisodeRequested();
}

void PlayerScreenState::playPreviousEpisode() {
    if (isShown() && m_hasPreviousEpisode)
        emit previousEpisodeRequested();
}

// m_player is checked first because there may be no engine yet. Nothing is stored here for
// resuming later.
void PlayerScreenState::applicationHidden() {
    if (isShown() && m_player && m_isPlaying)
        m_player->pause();
}

// Auto-repeat is refused as unhandled, so holding an arrow key makes one step, not a run of seeks.
bool PlayerScreenState::handleKey(int key, bool isAutoRepeat) {
    if (isAutoRepeat || !isShown())
        return false;
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Enter:
    case Qt::Key_Return: {
        // Read before the toggle, which may change it; the toast names the action just taken, not
        // the earlier state.
        const bool wasPlaying = m_isPlaying;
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
    case Qt::Key_BracketRight:
        _cycleSpeed(false);
        return true;
    case Qt::Key_BracketLeft:
        _cycleSpeed(true);
        return true;
    case Qt::Key_Escape:
    case Qt::Key_Back:
        // In full screen the first press only leaves it; a second one asks to close the player.
        if (!m_isNativeFullscreen)
            emit closeRequested();
        else
            _toggleFullscreen();
        return true;
    case Qt::Key_MediaTogglePlayPause:
        _togglePlayPause();
        return true;
    case Qt::Key_MediaPlay:
        // Goes to the engine instead of the toggle, so pressing Play while already playing does
        // not pause.
        engine()->play();
        _showFeedback(QStringLiteral("Reproducir"));
        return true;
    case Qt::Key_MediaPause:
        engine()->pause();
        _showFeedback(QStringLiteral("Pausa"));
        return true;
    case Qt::Key_MediaNext:
        // Without a next episode the key is reported as unhandled, so the caller may pass it on.
        if (!m_hasNextEpisode)
            return false;
        emit nextEpisodeRequested();
        return true;
    case Qt::Key_MediaPrevious:
        if (!m_hasPreviousEpisode)
            return false;
        emit previousEpisodeRequested();
        return true;
    default:
        return false;
    }
}

} // namespace kavex
