// The open player published to the desktop's media controls, and their requests answered.
#include "presentation/screens/player/player_media_session.h"

#include "core/network/url_policy.h"
#include "data/services/fnv1a.h"
#include "platform/media_session.h"
#include "platform/plugin_registry.h"
#include "player/player_engine.h"
#include "presentation/screens/player/player_controls.h"
#include "presentation/screens/player/player_session.h"
#include "presentation/screens/player/player_tracks.h"
#include "presentation/screens/player/track_naming.h"

#include <cmath>

namespace kavex {

// Only stores the parts it works with. Connections are made in open(), so until then nothing
// reaches the desktop.
PlayerMediaSession::PlayerMediaSession(PlayerSession *session, PlayerTracks *tracks,
                                       PlayerControls *controls, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_tracks(tracks)
    , m_controls(controls) {}

// Looked up through a QPointer, so a registry that has been destroyed reads as no media session.
MediaSession *PlayerMediaSession::target() const {
    return m_platform ? m_platform->mediaSession() : nullptr;
}

// Connects both directions, then hands over the whole current state. A second call while already
// open returns early, which keeps each signal from being connected twice.
void PlayerMediaSession::open() {
    MediaSession *media = target();
    if (!media || m_media)
        return;
    // Must be set before the publish calls below, because each of them returns at once while
    // m_media is null.
    m_media = media;
    follow(media);
    answer(media);
    publishTrack();
    publishStatus();
    publishNavigation();
    media->setRate(m_tracks->playbackRate());
    media->setVolume(m_session->engine()->volume());
    // Comes last, after the track, status, navigation, speed and volume have been handed over. The
    // position is not sent here; it follows with the next positionChanged.
    media->setActive(true);
}

// Cuts the connections in both directions before going inactive, so no later player change or
// desktop request passes through. Clearing m_media at the end is what lets open() run again.
void PlayerMediaSession::close() {
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    // The platform may have destroyed its media session while the player was open; the QPointer is
    // then null.
    if (m_media)
        m_media->setActive(false);
    m_media.clear();
}

// Rebuilds and sends the whole track each time, since title, subtitle, poster and length travel as
// one value. The length often becomes known after opening, and durationChanged brings it here
// again.
void PlayerMediaSession::publishTrack() {
    if (!m_media)
        return;
    MediaSession::Track track;
    // One id per title and stream link, the same every time that title plays.
    track.id = QString::number(
        fnv1a64(QString(m_session->mediaId() + u'\n' + m_session->streamUrl()).toUtf8()), 16);
    track.title = m_session->title();
    track.subtitle = m_session->subtitle();
    // A poster address that fails the HTTP check is sent as an empty one; the rest of the track
    // still goes out.
    const QString art = m_session->imageUrl();
    track.artUrl = isHttpUrlWithHost(art) ? art : QString();
    // A negative duration is published as 0.
    track.lengthMs = qMax<qint64>(0, m_session->duration());
    m_media->setTrack(track);
}

// There are just two states here: whatever is not playing, loading included, is published as
// paused.
void PlayerMediaSession::publishStatus() {
    if (m_media)
        m_media->setStatus(m_session->isPlaying() ? MediaSession::Status::Playing
                                                  : MediaSession::Status::Paused);
}

void PlayerMediaSession::publishNavigation() {
    if (m_media)
        m_media->setNavigation(m_session->hasNextEpisode(), m_session->hasPreviousEpisode());
}

// Player to desktop. The calls that go straight to the media session use it as the connection's
// receiver or context, so Qt drops them when it is destroyed. Jumps go out through sought besides
// the ordinary position updates, which lets the media session tell a seek from normal progress.
void PlayerMediaSession::follow(MediaSession *media) {
    m_connections << connect(m_session, &PlayerSession::titleChanged, this,
                             &PlayerMediaSession::publishTrack)
                  << connect(m_session, &PlayerSession::subtitleChanged, this,
                             &PlayerMediaSession::publishTrack)
                  << connect(m_session, &PlayerSession::imageUrlChanged, this,
                             &PlayerMediaSession::publishTrack)
                  << connect(m_session, &PlayerSession::durationChanged, this,
                             &PlayerMediaSession::publishTrack)
                  << connect(m_session, &PlayerSession::isPlayingChanged, this,
                             &PlayerMediaSession::publishStatus)
                  << connect(m_session, &PlayerSession::hasNextEpisodeChanged, this,
                             &PlayerMediaSession::publishNavigation)
                  << connect(m_session, &PlayerSession::hasPreviousEpisodeChanged, this,
                             &PlayerMediaSession::publishNavigation)
                  << connect(m_session, &PlayerSession::positionChanged, media,
                             [this, media] { media->setPositionMs(m_session->position()); })
                  << connect(m_session, &PlayerSession::sought, media, &MediaSession::reportSeeked)
                  << connect(m_tracks, &PlayerTracks::playbackRateChanged, media,
                             [this, media] { media->setRate(m_tracks->playbackRate()); })
                  << connect(m_controls, &PlayerControls::volumeChanged, media,
                             &MediaSession::setVolume);
}

// Desktop to player. Requests go through the controls, session and tracks rather than the engine,
// and the resulting changes come back to the desktop through follow(). Seek offsets arrive in
// milliseconds and are divided by 1000.0 to keep the fraction: 2500 becomes 2.5 seconds, and a
// negative offset seeks backwards.
void PlayerMediaSession::answer(MediaSession *media) {
    const auto shown = [this] { return m_session->isShown(); };
    m_connections
        << connect(media, &MediaSession::playRequested, this,
                   [this, shown] {
                       // The controls only offer a toggle, so a play request while already playing
                       // must be dropped or it would pause.
                       if (shown() && !m_session->isPlaying())
                           m_controls->_togglePlayPause();
                   })
        << connect(media, &MediaSession::pauseRequested, this,
                   [this, shown] {
                       // The mirror case: toggling while paused would start playback.
                       if (shown() && m_session->isPlaying())
                           m_controls->_togglePlayPause();
                   })
        << connect(media, &MediaSession::playPauseRequested, m_controls,
                   &PlayerControls::_togglePlayPause)
        << connect(media, &MediaSession::stopRequested, m_controls, &PlayerControls::requestClose)
        << connect(media, &MediaSession::seekRequested, this,
                   [this](qint64 offsetMs) { m_controls->_seekRelative(offsetMs / 1000.0); })
        << connect(media, &MediaSession::positionRequested, this,
                   [this, shown](qint64 ms) {
                       // Beyond the end the request is ignored, as media controls expect.
                       if (shown() && ms >= 0 && ms <= m_session->duration())
                           m_session->seekTo(ms);
                   })
        << connect(media, &MediaSession::nextRequested, this,
                   [this, shown] {
                       // The request may arrive although setNavigation announced no next episode,
                       // so this is checked again here.
                       if (shown() && m_session->hasNextEpisode())
                           m_session->playNextEpisode();
                   })
        << connect(media, &MediaSession::previousRequested, this,
                   [this, shown] {
                       if (shown() && m_session->hasPreviousEpisode())
                           m_session->playPreviousEpisode();
                   })
        << connect(media, &MediaSession::raiseRequested, this,
                   [this] {
                       // Raising the window does not depend on the session being shown, only on
                       // the platform having a window manager.
                       if (WindowManager *window =
                               m_platform ? m_platform->windowManager() : nullptr)
                           window->focus();
                   })
        << connect(media, &MediaSession::rateRequested, this,
                   [this, shown](double rate) {
                       // NaN or infinity would make each comparison below false, and the first
                       // speed in the list would be chosen by accident.
                       if (!shown() || !std::isfinite(rate))
                           return;
                       // The nearest of the player's own speeds.
                       double nearest = TrackNames::kSpeeds.front();
                       // A strict comparison keeps the earlier speed on a tie. With 1.0 and 1.25
                       // as neighbours, a request for 1.1 picks 1.0, as 0.1 is less than 0.15.
                       for (const double speed : TrackNames::kSpeeds) {
                           if (std::abs(speed - rate) < std::abs(nearest - rate))
                               nearest = speed;
                       }
                       // The speed is not reported back here: playbackRateChanged does that, so
                       // the desktop learns the speed really set, not the one it asked for.
                       m_tracks->chooseSpeed(nearest);
                   })
        << connect(media, &MediaSession::volumeRequested, m_controls, &PlayerControls::setVolume);
}

} // namespace kavex
