/*
 * Keeps all remembered choices in one JSON object under a single preferences key. Each member is
 * keyed by profile and title and holds an audio slot, a subtitle slot and the time of the last
 * change. Remembering turns a track into a choice, then reads the whole object, changes one slot
 * and writes it all back. Looking up takes the same path in reverse, and the match functions find
 * the track in a new stream by comparing names that were built the same way when the choice was
 * stored.
 */
#include "presentation/screens/player/track_preferences.h"

#include "platform/preferences.h"
#include "presentation/screens/player/track_naming.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <vector>

namespace kavex {

namespace {

const QString audioSlot = QStringLiteral("audio");
const QString subtitleSlot = QStringLiteral("subtitle");

QString entryKey(const QString &profileId, const QString &titleKey) {
    // A line break never occurs in an id, so the pair cannot be read two ways.
    return profileId + u'\n' + titleKey;
}

// Null preferences, a value that was never stored and text that is not a JSON object all come back
// as an empty object, so callers have no error case to handle.
QJsonObject readAll(const Preferences *preferences) {
    if (!preferences)
        return {};
    const std::optional<QString> text =
        preferences->readText(QString::fromLatin1(TrackPreferences::kStoreKey));
    return text ? QJsonDocument::fromJson(text->toUtf8()).object() : QJsonObject();
}

// A slot missing from the entry arrives as an undefined value, which is no object, and so reads as
// no choice.
std::optional<TrackChoice> choiceFrom(const QJsonValue &value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    TrackChoice choice{object.value(QStringLiteral("name")).toString(),
                       object.value(QStringLiteral("kind")).toString(),
                       object.value(QStringLiteral("off")).toBool()};
    // Without a name there would be nothing to compare tracks with; only the off choice may go
    // without one.
    if (!choice.off && choice.name.isEmpty())
        return std::nullopt;
    return choice;
}

QJsonObject toJson(const TrackChoice &choice) {
    return {{QStringLiteral("name"), choice.name},
            {QStringLiteral("kind"), choice.kind},
            {QStringLiteral("off"), choice.off}};
}

} // namespace

TitleTrackChoices TrackPreferences::choicesFor(const QString &profileId,
                                               const QString &titleKey) const {
    if (titleKey.isEmpty())
        return {};
    const QJsonObject entry =
        readAll(m_preferences).value(entryKey(profileId, titleKey)).toObject();
    return {choiceFrom(entry.value(audioSlot)), choiceFrom(entry.value(subtitleSlot))};
}

void TrackPreferences::rememberAudio(const QString &profileId, const QString &titleKey,
                                     const PlayerTrack &track) {
    // Stays empty for a track that is neither off nor real, which makes `_remember` remove the
    // slot.
    std::optional<TrackChoice> choice;
    if (track.id == u"no")
        choice = TrackChoice{{}, {}, true};
    else if (track.isReal())
        choice = TrackChoice{TrackNames::_getAudioTrackName(track), {}, false};
    _remember(profileId, titleKey, audioSlot, choice);
}

void TrackPreferences::rememberSubtitle(const QString &profileId, const QString &titleKey,
                                        const PlayerTrack &track) {
    std::optional<TrackChoice> choice;
    if (track.id == u"no")
        choice = TrackChoice{{}, {}, true};
    else if (track.isReal())
        choice = TrackChoice{TrackNames::_getSubtitleTrackName(track),
                             TrackNames::subtitleKind(track), false};
    _remember(profileId, titleKey, subtitleSlot, choice);
}

// The first entry wins when several share a name. Off is matched only if the list itself has a
// "no" entry, whereas `matchSubtitle` builds its off track without looking at the list.
std::optional<PlayerTrack> TrackPreferences::matchAudio(const PlayerTrackList &audio,
                                                        const TrackChoice &choice) {
    for (const PlayerTrack &track : audio) {
        if (choice.off ? track.id == u"no"
                       : track.isReal() && TrackNames::_getAudioTrackName(track) == choice.name)
            return track;
    }
    return std::nullopt;
}

std::optional<PlayerTrack> TrackPreferences::matchSubtitle(const PlayerTrackList &subtitles,
                                                           const TrackChoice &choice) {
    if (choice.off)
        return PlayerTrack::off();
    for (const PlayerTrack &track : subtitles) {
        // Name and kind must both agree, so a forced track is not taken for a full one that has
        // the same name. The name is built without an index, as it was when stored.
        if (track.isReal() && TrackNames::_getSubtitleTrackName(track) == choice.name &&
            TrackNames::subtitleKind(track) == choice.kind)
            return track;
    }
    return std::nullopt;
}

void TrackPreferences::_remember(const QString &profileId, const QString &titleKey,
                                 const QString &slot, const std::optional<TrackChoice> &choice) {
    if (!m_preferences || titleKey.isEmpty())
        return;
    // Starts from the stored object so that other titles, and this title's other slot, survive the
    // write.
    QJsonObject all = readAll(m_preferences);
    const QString key = entryKey(profileId, titleKey);
    QJsonObject entry = all.value(key).toObject();
    if (choice)
        entry.insert(slot, toJson(*choice));
    else
        entry.remove(slot);
    // Renewed on every call, also when a slot is cleared, because the trimming below goes by this
    // time.
    entry.insert(QStringLiteral("at"), QDateTime::currentMSecsSinceEpoch());
    all.insert(key, entry);

    // Drops the entries with the oldest times: with 301 entries the excess is 1 and the first of
    // the sorted list goes. Equal times fall back to key order, and an entry without a time counts
    // as 0, so it goes first.
    if (all.size() > kMaxTitles) {
        std::vector<std::pair<qint64, QString>> byAge;
        for (auto it = all.constBegin(); it != all.constEnd(); ++it)
            byAge.emplace_back(it.value().toObject().value(QStringLiteral("at")).toInteger(),
                               it.key());
        std::sort(byAge.begin(), byAge.end());
        const size_t excess = size_t(all.size() - kMaxTitles);
        for (size_t i = 0; i < excess; ++i)
            all.remove(byAge[i].second);
    }
    m_preferences->writeText(QString::fromLatin1(kStoreKey),
                             QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact)));
}

} // namespace kavex
