// Picture-in-picture on the player: the mode asked of the native side and the compact overlay.
#include "presentation/screens/player/player_pip.h"

#include "core/logging/log_categories.h"
#include "platform/pip_service.h"
#include "platform/plugin_registry.h"
#include "player/player_engine.h"
#include "presentation/components/window/window_frame_controller.h"
#include "presentation/screens/player/player_session.h"
#include "presentation/screens/player/player_tracks.h"

namespace kavex {

namespace {
// The shape asked for while the engine has not reported the picture's size.
constexpr int kFallbackWidth = 16;
constexpr int kFallbackHeight = 9;
} // namespace

// The default timings give the timer an interval from the start; setTimings can replace it later.
// The overlay's visibility is computed from the session's state, so each stream state change is
// passed on as a possible overlay change.
PlayerPip::PlayerPip(PlayerSession *session, PlayerTracks *tracks, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_tracks(tracks) {
    m_pipControlsTimer.setSingleShot(true);
    setTimings(PlayerTimings{});
    connect(&m_pipControlsTimer, &QTimer::timeout, this, [this] {
        if (isShown())
            setShowPipControls(false);
    });
    connect(m_session, &PlayerSession::streamStateChanged, this, &PlayerPip::showPipOverlayChanged);
}

// On a running timer, QTimer starts the wait again with the new interval.
void PlayerPip::setTimings(const PlayerTimings &timings) {
    m_pipControlsTimer.setInterval(timings.pipControls);
}

bool PlayerPip::isShown() const {
    return m_session->isShown();
}

PipChannel *PlayerPip::channel() const {
    return m_platform ? m_platform->pipChannel() : nullptr;
}

// Nothing is cached here. The mode's part is announced by setPipMode and the session's part by the
// connection in the constructor, so a new condition needs a signal of its own.
bool PlayerPip::showPipOverlay() const {
    return m_isPipMode && !m_session->resolvedUrl().isEmpty() && !m_session->isLoading() &&
           !m_session->needsLogin() && m_session->playbackError().isEmpty();
}

void PlayerPip::open() {
    // The listener outlives this player on the channel until the next player replaces it; it
    // does nothing once this one is gone or closed.
    PipService::setPipModeListener(channel(), [self = QPointer<PlayerPip>(this)](bool on) {
        if (!self || !self->isShown())
            return;
        self->setPipMode(on);
        if (on)
            emit self->normalControlsHideRequested();
    });
}

// The exit is started but not awaited, as this is not a coroutine. m_isPipMode is left as it is.
void PlayerPip::close() {
    m_pipControlsTimer.stop();
    if (m_isPipMode)
        PipService::exitPip(channel());
}

// One change can arrive twice, from the native listener and from _togglePip. The early return
// makes the second arrival do nothing, so the engine and the view hear of it once.
void PlayerPip::setPipMode(bool on) {
    if (m_isPipMode == on)
        return;
    m_isPipMode = on;
    // The small window shows the picture edge to edge, cropping what does not fit.
    m_session->engine()->setPropertyText(QStringLiteral("panscan"),
                                         on ? QStringLiteral("1.0") : QStringLiteral("0.0"));
    emit isPipModeChanged();
    emit showPipOverlayChanged();
}

void PlayerPip::setShowPipControls(bool show) {
    if (m_showPipControls == show)
        return;
    m_showPipControls = show;
    emit showPipControlsChanged();
}

// Asks the native side first and changes the mode only after the answer. While waiting, the player
// may be closed or destroyed, so every step after a wait checks self and then isShown(). Native
// full screen is left before either request goes out.
QCoro::Task<void> PlayerPip::_togglePip() {
    if (!isShown() || m_switching)
        co_return;
    QPointer<PlayerPip> self(this);
    emit nativeFullscreenLeaveRequested();

    m_switching = true;
    if (m_isPipMode) {
        QCoro::Task<bool> exit = PipService::exitPip(channel());
        const bool left = co_await exit;
        if (!left)
            qCInfo(lcPlayer) << "PiP: the native side did not confirm leaving; back to normal";
        // A failed exit still brings the app back to its normal layout.
        WindowFrameController::instance().setFullScreen(false);
        // The window frame was put back just above without touching this object, so that happens
        // even when the player is gone by now.
        if (!self)
            co_return;
        // Cleared before the isShown() check; otherwise a player closed during the wait would keep
        // refusing to switch if it were shown again.
        m_switching = false;
        if (!isShown())
            co_return;
        setPipMode(false);
        emit normalControlsShowRequested();
        emit feedbackRequested(QStringLiteral("Ventana normal"));
        co_return;
    }

    // While the picture size is still 0 by 0, the window is asked for as 16 by 9.
    const int width = m_tracks->videoWidth() > 0 ? m_tracks->videoWidth() : kFallbackWidth;
    const int height = m_tracks->videoHeight() > 0 ? m_tracks->videoHeight() : kFallbackHeight;
    QCoro::Task<bool> enter = PipService::enterPip(channel(), width, height);
    const bool entered = co_await enter;
    if (!self)
        co_return;
    m_switching = false;
    if (!isShown())
        co_return;
    // The frame changes only after the native side confirmed, so a refused request leaves the
    // normal window as it was.
    if (entered)
        WindowFrameController::instance().setFullScreen(true); // no title bar in the small window
    // On refusal this passes false, which does nothing unless the listener had turned the mode on
    // meanwhile.
    setPipMode(entered);
    if (entered)
        emit normalControlsHideRequested();
    emit feedbackRequested(entered ? QStringLiteral("Picture-in-Picture")
                                   : QStringLiteral("PiP no disponible"));
}

// The result of leaving is ignored: the user asked to close, so closeRequested goes out even when
// the exit was not confirmed.
QCoro::Task<void> PlayerPip::_closeFromPip() {
    QPointer<PlayerPip> self(this);
    QCoro::Task<bool> exit = PipService::exitPip(channel());
    co_await exit;
    if (self && isShown())
        emit closeRequested();
}

void PlayerPip::_resetPipControlsTimer() {
    m_pipControlsTimer.stop();
    if (isShown())
        m_pipControlsTimer.start();
}

// Each movement starts the wait again, so the controls stay up while the pointer keeps moving.
void PlayerPip::pointerMoved() {
    if (!isShown())
        return;
    setShowPipControls(true);
    _resetPipControlsTimer();
}

void PlayerPip::tapped() {
    if (!isShown())
        return;
    setShowPipControls(!m_showPipControls);
    // After a hiding tap an earlier timer may still run; its timeout then finds the controls
    // hidden and changes nothing.
    if (m_showPipControls)
        _resetPipControlsTimer();
}

} // namespace kavex
