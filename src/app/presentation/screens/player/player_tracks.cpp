// The stream's picture size, audio and subtitle tracks and playback speed as the engine reports
// them, and the speed the user picks.
#include "presentation/screens/player/player_tracks.h"

#include "player/player_engine.h"
#include "presentation/screens/player/player_labels.h"
#include "presentation/screens/player/player_session.h"

namespace kavex {

PlayerTracks::PlayerTracks(PlayerSession *session, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_audioTracks(this)
    , m_subtitleTracks(this) {}

const QList<double> &PlayerTracks::speedList() {
    static const QList<double> speeds{0.5, 0.75, 1.0, 1.25, 1.5, 2.0};
    return speeds;
}

void PlayerTracks::subscribe(PlayerEngine *engine) {
    unsubscribe();
    m_subscriptions = {
        connect(engine, &PlayerEngine::tracksChanged, this, &PlayerTracks::onTracks),
        connect(engine, &PlayerEngine::trackChanged, this, &PlayerTracks::onTrack),
        connect(engine, &PlayerEngine::rateChanged, this, &PlayerTracks::onRate),
        connect(engine, &PlayerEngine::widthChanged, this, &PlayerTracks::onWidth),
        connect(engine, &PlayerEngine::heightChanged, this, &PlayerTracks::onHeight),
    };
}

void PlayerTracks::unsubscribe() {
    for (const QMetaObject::Connection &connection : std::as_const(m_subscriptions))
        disconnect(connection);
    m_subscriptions.clear();
}

void PlayerTracks::onTracks(const PlayerTrackList &audio, const PlayerTrackList &subtitles) {
    if (!m_session->isShown())
        return;
    const bool audioChanged = m_audioTracks.replace(audio);
    const bool subtitlesChanged = m_subtitleTracks.replace(subtitles);
    if (!audioChanged && !subtitlesChanged)
        return;
    emit tracksChanged();
    emit badgeLabelChanged();
}

void PlayerTracks::onTrack(const PlayerTrack &audio, const PlayerTrack &subtitle) {
    if (!m_session->isShown())
        return;
    m_currentAudioTrack = audio;
    m_currentSubtitleTrack = subtitle;
    emit currentTracksChanged();
}

void PlayerTracks::onRate(double rate) {
    m_playbackRate = rate;
    emit playbackRateChanged();
}

void PlayerTracks::onWidth(int width) {
    if (width <= 0)
        return;
    m_videoWidth = width;
    emit videoSizeChanged();
    emit badgeLabelChanged();
}

void PlayerTracks::onHeight(int height) {
    if (height <= 0)
        return;
    m_videoHeight = height;
    emit videoSizeChanged();
    emit badgeLabelChanged();
}

void PlayerTracks::_setSpeed(double speed) {
    if (!m_session->isShown())
        return;
    m_session->engine()->setRate(speed);
    m_playbackRate = speed;
    emit playbackRateChanged();
    emit feedbackRequested(QStringLiteral("Velocidad: ") + playbackRateText(speed));
}

void PlayerTracks::_cycleSpeed(bool reverse) {
    const QList<double> &speeds = speedList();
    qsizetype index = speeds.indexOf(m_playbackRate);
    if (index < 0)
        index = speeds.indexOf(1.0);
    const qsizetype count = speeds.size();
    _setSpeed(speeds.at((index + (reverse ? count - 1 : 1)) % count));
}

void PlayerTracks::_showSpeedSelector() {
    emit speedSelectorRequested();
}

void PlayerTracks::_showAudioSubtitleSelector() {
    emit audioSubtitleSelectorRequested();
}

bool PlayerTracks::tracksHighlighted() const {
    return m_audioTracks.realCount() >= 2 || m_subtitleTracks.realCount() >= 1;
}

QString PlayerTracks::rateText() const {
    return playbackRateText(m_playbackRate);
}

QString PlayerTracks::resolutionLabel() const {
    // Until the engine reports a size, the one it already knows, if any.
    const PlayerEngine *player = m_session->player();
    const int width = m_videoWidth > 0 ? m_videoWidth : (player ? player->width() : 0);
    const int height = m_videoHeight > 0 ? m_videoHeight : (player ? player->height() : 0);
    return videoResolutionLabel(width, height);
}

QString PlayerTracks::badgeLabel() const {
    return videoBadgeLabel(resolutionLabel(), m_audioTracks.realCount(),
                           m_subtitleTracks.realCount());
}

} // namespace kavex
