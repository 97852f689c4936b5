#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

namespace kavex {

class MediaSession;
class PlayerControls;
class PlayerSession;
class PlayerTracks;
class PluginRegistry;

/// The open player as the desktop's media controls see it: keeps the platform's MediaSession up
/// to date (title, episode line, poster, length, playing or paused, speed, volume, next and
/// previous) and answers its requests (play, pause, stop, seek, next, previous, raise, speed,
/// volume) through the other parts, so that media keys do what the player's own keys do.
///
/// Owned by PlayerScreenState; acts only between open() and close(), and only while the session
/// is shown. Does nothing when the platform has no media session. UI thread only.
class PlayerMediaSession : public QObject {
    Q_OBJECT

public:
    PlayerMediaSession(PlayerSession *session, PlayerTracks *tracks, PlayerControls *controls,
                       QObject *parent = nullptr);

    void setPlatform(PluginRegistry *platform) { m_platform = platform; }
    void open();
    void close();

private:
    MediaSession *target() const;
    void publishTrack();
    void publishStatus();
    void publishNavigation();
    void follow(MediaSession *media);
    void answer(MediaSession *media);

    PlayerSession *m_session;
    PlayerTracks *m_tracks;
    PlayerControls *m_controls;
    QPointer<PluginRegistry> m_platform;
    QPointer<MediaSession> m_media;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace kavex
