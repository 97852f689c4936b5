#pragma once

#include "presentation/screens/player/player_timings.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace kavex {

class PlayerPip;
class PlayerSession;
class PlayerTracks;
class PluginRegistry;

/// What the user does on the player and what answers at once: play and pause, seeking, volume,
/// full screen, the seek bar's drag, the controls' auto-hide, the short toasts and the keyboard.
///
/// Owned by PlayerScreenState. It drives the session's engine and the tracks' speed through the
/// pointers it is given and acts only while the session is shown; the window manager comes from
/// the platform, which may be null. UI thread only.
class PlayerControls : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the player screen's state")

    Q_PROPERTY(bool showControls READ showControls NOTIFY showControlsChanged)
    /// The controls have a place at all: not over the loading, sign-in or error views, nor in
    /// picture-in-picture.
    Q_PROPERTY(bool showControlsOverlay READ showControlsOverlay NOTIFY showControlsOverlayChanged)
    // A drag sets both at its start.
    Q_PROPERTY(bool isDragging READ isDragging NOTIFY dragChanged)
    Q_PROPERTY(double dragValue READ dragValue NOTIFY dragChanged)
    /// The drag while dragging, else the played share; follows the session's position.
    Q_PROPERTY(double seekBarValue READ seekBarValue NOTIFY seekBarValueChanged)
    Q_PROPERTY(bool isNativeFullscreen READ isNativeFullscreen NOTIFY isNativeFullscreenChanged)
    Q_PROPERTY(QString feedbackMessage READ feedbackMessage NOTIFY feedbackMessageChanged)
    /// The controls stay shown while held: the view holds them while the keyboard is on one of
    /// them, or in a sheet opened from one. Letting go starts the auto-hide's time again.
    Q_PROPERTY(bool held READ isHeld WRITE setHeld NOTIFY heldChanged)

public:
    PlayerControls(PlayerSession *session, PlayerTracks *tracks, PlayerPip *pip,
                   QObject *parent = nullptr);

    void setTimings(const PlayerTimings &timings);
    /// Where the window manager comes from; may be null.
    void setPlatform(PluginRegistry *platform) { m_platform = platform; }
    /// Leaves full screen and stops the timers; the session closes right after.
    void close();

    bool showControls() const { return m_showControls; }
    bool showControlsOverlay() const;
    bool isDragging() const { return m_isDragging; }
    double dragValue() const { return m_dragValue; }
    double seekBarValue() const;
    bool isNativeFullscreen() const { return m_isNativeFullscreen; }
    QString feedbackMessage() const { return m_feedbackMessage; }
    bool isHeld() const { return m_held; }
    void setHeld(bool held);

    Q_INVOKABLE void requestClose() { emit closeRequested(); }
    Q_INVOKABLE void _togglePlayPause();
    Q_INVOKABLE void _seekRelative(double seconds);
    Q_INVOKABLE void _toggleMute();
    Q_INVOKABLE void _adjustVolume(double step);
    /// Sets the volume from outside the player (the desktop's media controls), remembered.
    void setVolume(double volume);
    /// The volume the user left the last player at (muted included), given to the new engine.
    void restoreVolume();
    Q_INVOKABLE void _toggleFullscreen();
    /// Leaves native full screen when the window is in it.
    void leaveNativeFullscreen();
    void hideControls();
    Q_INVOKABLE void _toggleControls();
    Q_INVOKABLE void _showControlsTemporarily();
    Q_INVOKABLE void _resetHideControlsTimer();
    Q_INVOKABLE void _showFeedback(const QString &text);
    Q_INVOKABLE void seekBarDragStarted(double value);
    Q_INVOKABLE void seekBarDragMoved(double value);
    Q_INVOKABLE void seekBarDragEnded(double value);
    /// One key-down event (Qt::Key); true when the player handled it.
    Q_INVOKABLE bool handleKey(int key, bool isAutoRepeat = false);

signals:
    void showControlsChanged();
    void showControlsOverlayChanged();
    void dragChanged();
    void seekBarValueChanged();
    void isNativeFullscreenChanged();
    void feedbackMessageChanged();
    void heldChanged();
    void closeRequested();
    void volumeChanged(double volume);

private:
    /// Sets the engine's volume and remembers it for the next player and the next run.
    void _setVolume(double volume);
    bool isShown() const;
    void setShowControls(bool show);
    void setNativeFullscreen(bool on);

    PlayerSession *m_session;
    PlayerTracks *m_tracks;
    PlayerPip *m_pip;
    QPointer<PluginRegistry> m_platform;

    bool m_showControls = true;
    bool m_isDragging = false;
    double m_dragValue = 0;
    bool m_isNativeFullscreen = false;
    bool m_held = false;
    QString m_feedbackMessage;

    QTimer m_hideControlsTimer;
    QTimer m_feedbackTimer;
};

} // namespace kavex
