// The stream's picture size, audio and subtitle tracks and playback speed as the engine reports
// them, and the speed the user picks.
#include "presentation/screens/player/player_tracks.h"

#include "data/services/profile_service.h"
#include "platform/plugin_registry.h"
#include "player/player_engine.h"
#include "presentation/screens/player/player_labels.h"
#include "presentation/screens/player/player_session.h"
#include "presentation/screens/player/track_naming.h"
#include "presentation/screens/player/track_preferences.h"

#include <QVariantMap>

namespace kavex {

// Both models are members and also children of this object. As members they are destroyed, and
// leave the child list, before QObject's destructor deletes the remaining children, so neither is
// freed twice.
PlayerTracks::PlayerTracks(PlayerSession *session, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_audioTracks(this)
    , m_subtitleTracks(this) {}

// Built from kSpeeds on the first call and kept for the life of the program, so the returned
// reference stays valid.
const QList<double> &PlayerTracks::speedList() {
    static const QList<double> speeds(TrackNames::kSpeeds.begin(), TrackNames::kSpeeds.end());
    return speeds;
}

// "value" carries the exact double from kSpeeds. Handed back to chooseSpeed, it still equals the
// list's entry, which nextSpeed's exact comparison needs.
QVariantList PlayerTracks::speedEntries() {
    QVariantList entries;
    for (const double speed : TrackNames::kSpeeds) {
        entries.append(QVariantMap{{QStringLiteral("value"), speed},
                                   {QStringLiteral("name"), TrackNames::speedName(speed)},
                                   {QStringLiteral("detail"), TrackNames::speedDetail(speed)}});
    }
    return entries;
}

namespace {

QVariantMap sheetEntry(const QString &name, const QString &detail, bool selected) {
    return {{QStringLiteral("name"), name},
            {QStringLiteral("detail"), detail},
            {QStringLiteral("selected"), selected}};
}

// An empty id means that no current track is known yet. That differs from the id "no", which is a
// real choice of no subtitles.
bool isNone(const PlayerTrack &track) {
    return track.id.isEmpty();
}

} // namespace

// Makes one tile per list entry in the same order, because chooseAudio uses the tile's place
// directly as an index into the list. Leaving an entry out here would shift the choices after it.
QVariantList PlayerTracks::audioSheetEntries() const {
    QVariantList entries;
    const PlayerTrackList &audio = m_audioTracks.tracks();
    for (int i = 0; i < audio.size(); ++i) {
        const PlayerTrack &track = audio.at(i);
        // While no current track is known, the first entry is marked so that the sheet still shows
        // a selection.
        const bool selected =
            isNone(m_currentAudioTrack) ? i == 0 : track.id == m_currentAudioTrack.id;
        entries.append(sheetEntry(TrackNames::_getAudioTrackName(track, i),
                                  TrackNames::_buildAudioSubtitleSpec(track), selected));
    }
    return entries;
}

// With the ids auto, no, 1, 2 the tiles are off, auto, 1, 2. chooseSubtitle counts rows by the
// same rule, so the two must change together.
QVariantList PlayerTracks::subtitleSheetEntries() const {
    // "Desactivados" first, then every other entry with its name from its place in the list.
    const bool offCurrent =
        isNone(m_currentSubtitleTrack) || m_currentSubtitleTrack.id == QLatin1String("no");
    QVariantList entries{sheetEntry(QStringLiteral("Desactivados"),
                                    TrackNames::_buildSubtitleSpec(PlayerTrack::off()),
                                    offCurrent)};
    const PlayerTrackList &subtitles = m_subtitleTracks.tracks();
    for (int i = 0; i < subtitles.size(); ++i) {
        const PlayerTrack &track = subtitles.at(i);
        // The fixed first tile already stands for this entry; keeping it would show the off choice
        // twice.
        if (track.id == QLatin1String("no"))
            continue;
        entries.append(sheetEntry(TrackNames::_getSubtitleTrackName(track, i),
                                  TrackNames::_buildSubtitleSpec(track),
                                  track.id == m_currentSubtitleTrack.id));
    }
    return entries;
}

// Counts tracks of the stream, so "auto" and "no" beside a single track do not make it dual audio.
QString PlayerTracks::audioHeading() const {
    return QStringLiteral("PISTAS DE AUDIO ") +
           (m_audioTracks.realCount() >= 2 ? QStringLiteral("(DUAL AUDIO)") : QString());
}

// An unknown current track is passed on as nullopt, which makes nextAudioIndex start at the first
// entry.
void PlayerTracks::_cycleAudioTrack() {
    const PlayerTrackList &audio = m_audioTracks.tracks();
    const std::optional<PlayerTrack> current =
        isNone(m_currentAudioTrack) ? std::nullopt : std::optional(m_currentAudioTrack);
    const int next = TrackNames::nextAudioIndex(audio, current);
    // A negative index means the list is empty, so this test has to come before the list is read.
    if (next < 0 || !m_session->isShown())
        return;
    // A copy, not a reference into the list: a track report handled while this one is being
    // applied would replace the list under it.
    const PlayerTrack track = audio.at(next);
    _applyAudio(track, true);
    emit feedbackRequested(QStringLiteral("Audio: ") + TrackNames::_getAudioTrackName(track));
}

// Needs no check for an empty list, unlike the audio version: the cycle contains the off entry
// even when the engine has reported no subtitles, so there is a next one to apply.
void PlayerTracks::_cycleSubtitleTrack() {
    if (!m_session->isShown())
        return;
    const std::optional<PlayerTrack> current =
        isNone(m_currentSubtitleTrack) ? std::nullopt : std::optional(m_currentSubtitleTrack);
    const PlayerTrack track = TrackNames::nextSubtitle(m_subtitleTracks.tracks(), current);
    _applySubtitle(track, true);
    emit feedbackRequested(QStringLiteral("Subtítulos: ") +
                           TrackNames::_getSubtitleTrackName(track));
}

// Rows outside the list are ignored. The row also goes into the name, so a track without a usable
// title or language gets the same number in the toast as on its tile.
void PlayerTracks::chooseAudio(int row) {
    const PlayerTrackList &audio = m_audioTracks.tracks();
    if (row < 0 || row >= audio.size() || !m_session->isShown())
        return;
    const PlayerTrack track = audio.at(row);
    _applyAudio(track, true);
    emit feedbackRequested(QStringLiteral("Audio: ") + TrackNames::_getAudioTrackName(track, row));
}

void PlayerTracks::chooseSubtitle(int row) {
    if (row < 0 || !m_session->isShown())
        return;
    // The first tile applies the off track directly instead of looking for it, so it works even
    // when the list has no "no" entry.
    if (row == 0) {
        _applySubtitle(PlayerTrack::off(), true);
        emit feedbackRequested(QStringLiteral("Subtítulos: Desactivados"));
        return;
    }
    // Rows after "Desactivados" are the list's entries other than its off entry.
    const PlayerTrackList &subtitles = m_subtitleTracks.tracks();
    // Counts the entries passed that have a tile. With the ids auto, no, 1, 2 and row 2, auto
    // makes it 1, "no" is skipped and id 1 makes it 2, so index 2 is chosen. A row past the last
    // tile ends the loop with nothing applied.
    int seen = 0;
    for (int i = 0; i < subtitles.size(); ++i) {
        if (subtitles.at(i).id == QLatin1String("no"))
            continue;
        if (++seen == row) {
            const PlayerTrack track = subtitles.at(i);
            _applySubtitle(track, true);
            emit feedbackRequested(QStringLiteral("Subtítulos: ") +
                                   TrackNames::_getSubtitleTrackName(track, i));
            return;
        }
    }
}

// _setSpeed ignores the speed when the session is not shown, but the sheet closes in either case.
void PlayerTracks::chooseSpeed(double speed) {
    _setSpeed(speed);
    _setSheets(false, false);
}

void PlayerTracks::closeSheets() {
    _setSheets(false, false);
}

// Sets both flags before the one signal they share, so a listener sees them change together. No
// caller passes true for both, which is what keeps the two sheets from being open at once.
void PlayerTracks::_setSheets(bool trackSheet, bool speedSheet) {
    if (m_trackSheetOpen == trackSheet && m_speedSheetOpen == speedSheet)
        return;
    m_trackSheetOpen = trackSheet;
    m_speedSheetOpen = speedSheet;
    emit sheetsChanged();
}

// Shared by the user's choices and the restored ones. The engine is told first, then the local
// copy and its signals follow without waiting for onTrack.
void PlayerTracks::_applyAudio(const PlayerTrack &track, bool remember) {
    m_session->engine()->setAudioTrack(track);
    m_currentAudioTrack = track;
    emit currentTracksChanged();
    emit sheetEntriesChanged();
    // Restoring passes false, so putting a remembered track back does not store it again. Without
    // a platform or its preferences the track still plays but is not kept.
    if (remember && m_platform && m_platform->preferences())
        TrackPreferences(m_platform->preferences()).rememberAudio(_profileId(), _titleKey(), track);
}

// Follows the same steps as _applyAudio. Turning subtitles off arrives here as a track too, so
// that choice is remembered like the others.
void PlayerTracks::_applySubtitle(const PlayerTrack &track, bool remember) {
    m_session->engine()->setSubtitleTrack(track);
    m_currentSubtitleTrack = track;
    emit currentTracksChanged();
    emit sheetEntriesChanged();
    if (remember && m_platform && m_platform->preferences()) {
        TrackPreferences(m_platform->preferences())
            .rememberSubtitle(_profileId(), _titleKey(), track);
    }
}

// Called after each change of the lists. The early returns leave the flag unset, so a later report
// tries again, for example when the first one held just "auto" and "no".
void PlayerTracks::_restoreRememberedChoices() {
    if (m_choicesRestored || !m_platform || !m_platform->preferences())
        return;
    // Wait for a list with the stream's tracks: the first report can come before the file is read.
    if (m_audioTracks.realCount() == 0 && m_subtitleTracks.realCount() == 0)
        return;
    // Set before anything is applied, so a list report arriving meanwhile cannot start a second
    // restore, and later list changes do not override what the user has picked since.
    m_choicesRestored = true;
    const TitleTrackChoices choices =
        TrackPreferences(m_platform->preferences()).choicesFor(_profileId(), _titleKey());
    // Audio and subtitles are restored independently. A choice that is missing, or matches nothing
    // in this list, leaves the engine's own track playing.
    if (choices.audio) {
        if (const auto track = TrackPreferences::matchAudio(m_audioTracks.tracks(), *choices.audio))
            _applyAudio(*track, false);
    }
    if (choices.subtitle) {
        if (const auto track =
                TrackPreferences::matchSubtitle(m_subtitleTracks.tracks(), *choices.subtitle))
            _applySubtitle(*track, false);
    }
}

// Saving and restoring both take their key from here; a change to it would leave choices stored
// under the old key unfound. The title stands in when there is no media id.
QString PlayerTracks::_titleKey() const {
    // Episodes carry their series' id, so a series is one title across its seasons.
    const QString mediaId = m_session->mediaId();
    return mediaId.isEmpty() ? m_session->title() : mediaId;
}

// Asked for at each use instead of being stored, so a change of profile counts from the next save
// or restore.
QString PlayerTracks::_profileId() const {
    return ProfileService::instance().activeProfileId().value_or(QString());
}

// Drops the earlier connections first, so subscribing again, to the same engine or another, does
// not run each handler twice.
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

// Removes just the connections made by subscribe, leaving others on this object alone. Calling it
// with none is harmless.
void PlayerTracks::unsubscribe() {
    for (const QMetaObject::Connection &connection : std::as_const(m_subscriptions))
        disconnect(connection);
    m_subscriptions.clear();
}

// Runs on every list report, but signals and restores only when a list really differs.
void PlayerTracks::onTracks(const PlayerTrackList &audio, const PlayerTrackList &subtitles) {
    if (!m_session->isShown())
        return;
    // Both results are stored before they are tested. Calling replace inside the condition would
    // skip the subtitles whenever the audio had changed.
    const bool audioChanged = m_audioTracks.replace(audio);
    const bool subtitlesChanged = m_subtitleTracks.replace(subtitles);
    if (!audioChanged && !subtitlesChanged)
        return;
    emit tracksChanged();
    emit badgeLabelChanged();
    emit sheetEntriesChanged();
    // Comes last because it matches against the new lists and may send its own signals for the
    // current tracks.
    _restoreRememberedChoices();
}

// The engine's report replaces what _applyAudio and _applySubtitle set in advance. Nothing is
// remembered here, since a report need not come from a choice of the user.
void PlayerTracks::onTrack(const PlayerTrack &audio, const PlayerTrack &subtitle) {
    if (!m_session->isShown())
        return;
    m_currentAudioTrack = audio;
    m_currentSubtitleTrack = subtitle;
    emit currentTracksChanged();
    emit sheetEntriesChanged();
}

void PlayerTracks::onRate(double rate) {
    m_playbackRate = rate;
    emit playbackRateChanged();
}

// Zero or negative widths are dropped: the last real size stays, and 0 keeps its meaning of "not
// reported yet" for resolutionLabel.
void PlayerTracks::onWidth(int width) {
    if (width <= 0)
        return;
    m_videoWidth = width;
    emit videoSizeChanged();
    emit badgeLabelChanged();
}

// Same rule as onWidth. The badge is signalled as well because its text contains the resolution.
void PlayerTracks::onHeight(int height) {
    if (height <= 0)
        return;
    m_videoHeight = height;
    emit videoSizeChanged();
    emit badgeLabelChanged();
}

// The rate is stored at once, so the label and the next _cycleSpeed step do not wait for onRate.
// Speeds outside the list are accepted.
void PlayerTracks::_setSpeed(double speed) {
    if (!m_session->isShown())
        return;
    m_session->engine()->setRate(speed);
    m_playbackRate = speed;
    emit playbackRateChanged();
    emit feedbackRequested(QStringLiteral("Velocidad: ") + playbackRateText(speed));
}

void PlayerTracks::_cycleSpeed(bool reverse) {
    _setSpeed(TrackNames::nextSpeed(m_playbackRate, reverse));
}

// The request goes out before the flags change, so a slot on it still reads the old sheet state.
// Opening this sheet closes the track sheet.
void PlayerTracks::_showSpeedSelector() {
    emit speedSelectorRequested();
    _setSheets(false, true);
}

void PlayerTracks::_showAudioSubtitleSelector() {
    emit audioSubtitleSelectorRequested();
    _setSheets(true, false);
}

// The limits differ because a single audio track leaves nothing to choose, while a single subtitle
// can still be turned on or off.
bool PlayerTracks::tracksHighlighted() const {
    return m_audioTracks.realCount() >= 2 || m_subtitleTracks.realCount() >= 1;
}

QString PlayerTracks::rateText() const {
    return playbackRateText(m_playbackRate);
}

// Width and height fall back separately, and with no player the missing one is 0.
QString PlayerTracks::resolutionLabel() const {
    // Until the engine reports a size, the one it already knows, if any.
    const PlayerEngine *player = m_session->player();
    const int width = m_videoWidth > 0 ? m_videoWidth : (player ? player->width() : 0);
    const int height = m_videoHeight > 0 ? m_videoHeight : (player ? player->height() : 0);
    return videoResolutionLabel(width, height);
}

// Depends on the size and on both lists, so onTracks, onWidth and onHeight each emit
// badgeLabelChanged. Anything added to the label needs that signal too.
QString PlayerTracks::badgeLabel() const {
    return videoBadgeLabel(resolutionLabel(), m_audioTracks.realCount(),
                           m_subtitleTracks.realCount());
}

} // namespace kavex
