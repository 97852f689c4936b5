#pragma once

#include "presentation/screens/player/player_controls.h"
#include "presentation/screens/player/player_media_session.h"
#include "presentation/screens/player/player_pip.h"
#include "presentation/screens/player/player_session.h"
#include "presentation/screens/player/player_timings.h"
#include "presentation/screens/player/player_tracks.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kavex {

class PluginRegistry;

/// The full-window player's state, as its page creates it: the parts with one job each and the
/// wiring between them.
///
/// - `session`: the stream, the engine, errors and reopenings, resume, progress, next episode;
/// - `controls`: what the user does (buttons, seek bar, keyboard), auto-hide, toasts;
/// - `tracks`: picture size, audio and subtitle tracks, playback speed;
/// - `pip`: the small picture-in-picture window and its compact overlay;
/// - the media session: the desktop's media keys and widgets.
///
/// PlayerScreen.qml sets the session's inputs and `platform`, calls `_open()` once it is shown
/// and `_close()` when the page is removed; after `_close()` every late answer, event and timer
/// is dropped. Whichever part asks, the page hears `closeRequested()`, `nextEpisodeRequested()`
/// and `previousEpisodeRequested()` here (for the episodes, the caller closes this page and opens
/// the next player). UI thread only.
class PlayerScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(
        kavex::PluginRegistry *platform READ platform WRITE setPlatform NOTIFY platformChanged)
    Q_PROPERTY(kavex::PlayerSession *session READ session CONSTANT)
    Q_PROPERTY(kavex::PlayerControls *controls READ controls CONSTANT)
    Q_PROPERTY(kavex::PlayerTracks *tracks READ tracks CONSTANT)
    Q_PROPERTY(kavex::PlayerPip *pip READ pip CONSTANT)

public:
    explicit PlayerScreenState(QObject *parent = nullptr);
    ~PlayerScreenState() override;

    /// The engine made on first use; libmpv's unless a test gives its own. Before `_open()`.
    void setEngineFactory(PlayerSession::EngineFactory factory);
    void setTimings(const PlayerTimings &timings);
    PluginRegistry *platform() const { return m_platform; }
    void setPlatform(PluginRegistry *platform);

    PlayerSession *session() { return &m_session; }
    PlayerControls *controls() { return &m_controls; }
    PlayerTracks *tracks() { return &m_tracks; }
    PlayerPip *pip() { return &m_pip; }

    /// The opening steps; once.
    Q_INVOKABLE void _open();
    /// The closing steps; once, also from the destructor when the view never called it.
    Q_INVOKABLE void _close();

signals:
    void platformChanged();
    void closeRequested();
    void nextEpisodeRequested();
    void previousEpisodeRequested();

private:
    QPointer<PluginRegistry> m_platform;
    // In the order they depend on one another.
    PlayerSession m_session;
    PlayerTracks m_tracks;
    PlayerPip m_pip;
    PlayerControls m_controls;
    PlayerMediaSession m_mediaSession;
};

} // namespace kavex
