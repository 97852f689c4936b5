// The two MPRIS interfaces over the app's media session. Times on the bus are microseconds.
#include "mpris_adaptors.h"

#include "platform/media_session.h"
#include "presentation/screens/player/track_naming.h"

#include <QRegularExpression>
#include <cmath>

namespace kavex::host {

namespace {
constexpr qlonglong kMicrosPerMilli = 1000;
} // namespace

QDBusObjectPath mprisTrackPath(const QString &trackId) {
    // Object path elements allow only [A-Za-z0-9_].
    QString element = trackId;
    element.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    if (element.isEmpty())
        return QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    return QDBusObjectPath(QStringLiteral("/site/kavex/app/track/t") + element);
}

QVariantMap mprisMetadata(const MediaSession &session) {
    const MediaSession::Track &track = session.track();
    QVariantMap map;
    map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(mprisTrackPath(track.id)));
    if (track.lengthMs > 0)
        map.insert(QStringLiteral("mpris:length"), qlonglong(track.lengthMs) * kMicrosPerMilli);
    if (!track.title.isEmpty())
        map.insert(QStringLiteral("xesam:title"), track.title);
    if (!track.subtitle.isEmpty())
        map.insert(QStringLiteral("xesam:album"), track.subtitle);
    if (!track.artUrl.isEmpty())
        map.insert(QStringLiteral("mpris:artUrl"), track.artUrl);
    return map;
}

QString mprisPlaybackStatus(const MediaSession &session) {
    switch (session.status()) {
    case MediaSession::Status::Playing:
        return QStringLiteral("Playing");
    case MediaSession::Status::Paused:
        return QStringLiteral("Paused");
    case MediaSession::Status::Stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

MprisRootAdaptor::MprisRootAdaptor(QObject *parent, MediaSession &session)
    : QDBusAbstractAdaptor(parent)
    , m_session(session) {}

void MprisRootAdaptor::Raise() {
    emit m_session.raiseRequested();
}

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject *parent, MediaSession &session)
    : QDBusAbstractAdaptor(parent)
    , m_session(session) {
    connect(&m_session, &MediaSession::seeked, this,
            [this](qint64 ms) { emit Seeked(qlonglong(ms) * kMicrosPerMilli); });
}

QString MprisPlayerAdaptor::playbackStatus() const {
    return mprisPlaybackStatus(m_session);
}

double MprisPlayerAdaptor::rate() const {
    return m_session.rate();
}

void MprisPlayerAdaptor::setRate(double rate) {
    // A rate of 0 means pause for MPRIS; other values outside the range are ignored.
    if (rate == 0.0)
        emit m_session.pauseRequested();
    else if (std::isfinite(rate) && rate >= minimumRate() && rate <= maximumRate())
        emit m_session.rateRequested(rate);
}

QVariantMap MprisPlayerAdaptor::metadata() const {
    return mprisMetadata(m_session);
}

double MprisPlayerAdaptor::volume() const {
    return m_session.volume() / 100.0;
}

void MprisPlayerAdaptor::setVolume(double volume) {
    if (std::isfinite(volume))
        emit m_session.volumeRequested(qBound(0.0, volume, 1.0) * 100.0);
}

qlonglong MprisPlayerAdaptor::position() const {
    return qlonglong(m_session.positionMs()) * kMicrosPerMilli;
}

double MprisPlayerAdaptor::minimumRate() const {
    return TrackNames::kSpeeds.front();
}

double MprisPlayerAdaptor::maximumRate() const {
    return TrackNames::kSpeeds.back();
}

bool MprisPlayerAdaptor::canGoNext() const {
    return m_session.canGoNext();
}

bool MprisPlayerAdaptor::canGoPrevious() const {
    return m_session.canGoPrevious();
}

bool MprisPlayerAdaptor::canControl() const {
    return m_session.isActive();
}

void MprisPlayerAdaptor::Next() {
    if (m_session.canGoNext())
        emit m_session.nextRequested();
}

void MprisPlayerAdaptor::Previous() {
    if (m_session.canGoPrevious())
        emit m_session.previousRequested();
}

void MprisPlayerAdaptor::Pause() {
    emit m_session.pauseRequested();
}

void MprisPlayerAdaptor::PlayPause() {
    emit m_session.playPauseRequested();
}

void MprisPlayerAdaptor::Stop() {
    emit m_session.stopRequested();
}

void MprisPlayerAdaptor::Play() {
    emit m_session.playRequested();
}

void MprisPlayerAdaptor::Seek(qlonglong offsetUs) {
    emit m_session.seekRequested(offsetUs / kMicrosPerMilli);
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath &trackId, qlonglong positionUs) {
    // Only for the track playing now: a request meant for an earlier one is stale.
    if (trackId != mprisTrackPath(m_session.track().id) || positionUs < 0)
        return;
    emit m_session.positionRequested(positionUs / kMicrosPerMilli);
}

} // namespace kavex::host
