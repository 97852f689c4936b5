#pragma once

#include "presentation/screens/player/player_timings.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace kavex {

class PipChannel;
class PlayerSession;
class PlayerTracks;
class PluginRegistry;

/// The player shrunk into a small picture-in-picture window: the mode, asked of the native side
/// through PipService, and the compact overlay's visibility and auto-hide.
///
/// Owned by PlayerScreenState. The native side may change the mode on its own (its reports reach
/// the player that opened last); every change after a wait first checks that the session is
/// still shown. The normal controls, native full screen and toasts belong to PlayerControls: it
/// asks for them with signals. UI thread only.
class PlayerPip : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the player screen's state")

    Q_PROPERTY(bool isPipMode READ isPipMode NOTIFY isPipModeChanged)
    /// The compact overlay's buttons and progress bar are on show.
    Q_PROPERTY(bool showPipControls READ showPipControls NOTIFY showPipControlsChanged)
    /// Whether the compact overlay replaces the normal controls: picture-in-picture over a
    /// playing stream, not over the loading, sign-in or error views.
    Q_PROPERTY(bool showPipOverlay READ showPipOverlay NOTIFY showPipOverlayChanged)

public:
    PlayerPip(PlayerSession *session, PlayerTracks *tracks, QObject *parent = nullptr);

    void setTimings(const PlayerTimings &timings);
    void setPlatform(PluginRegistry *platform) { m_platform = platform; }
    /// Starts hearing the native side's mode reports.
    void open();
    /// Stops the overlay's timer and, in picture-in-picture, asks the native side to leave it.
    void close();

    bool isPipMode() const { return m_isPipMode; }
    bool showPipControls() const { return m_showPipControls; }
    bool showPipOverlay() const;

    /// Into picture-in-picture, or back to the normal player.
    QCoro::Task<void> _togglePip();
    /// The compact overlay's close button: back to the normal window, then the player closes.
    QCoro::Task<void> _closeFromPip();
    // For QML, which cannot hold a task.
    Q_INVOKABLE void togglePip() { _togglePip(); }
    Q_INVOKABLE void closeFromPip() { _closeFromPip(); }
    Q_INVOKABLE void _resetPipControlsTimer();
    /// The pointer entered or moved over the compact overlay: its controls show for a while.
    Q_INVOKABLE void pointerMoved();
    /// A tap on the compact overlay shows or hides its controls.
    Q_INVOKABLE void tapped();

signals:
    void isPipModeChanged();
    void showPipControlsChanged();
    void showPipOverlayChanged();
    /// For PlayerControls: leave native full screen if the window is in it (synchronously).
    void nativeFullscreenLeaveRequested();
    /// For PlayerControls: the normal controls go (entering) or come back (leaving).
    void normalControlsHideRequested();
    void normalControlsShowRequested();
    void feedbackRequested(const QString &text);
    void closeRequested();

private:
    bool isShown() const;
    PipChannel *channel() const;
    void setPipMode(bool on);
    void setShowPipControls(bool show);

    PlayerSession *m_session;
    PlayerTracks *m_tracks;
    QPointer<PluginRegistry> m_platform;

    bool m_isPipMode = false;
    bool m_showPipControls = false;
    // A channel call is on its way: a second P does not send a second request.
    bool m_switching = false;
    QTimer m_pipControlsTimer;
};

} // namespace kavex
