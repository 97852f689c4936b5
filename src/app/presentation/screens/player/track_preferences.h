#pragma once

#include "player/player_track.h"

#include <QString>
#include <optional>

namespace kavex {

class Preferences;

/// One remembered track choice: the track's readable name (as a toast shows it) and, for
/// subtitles, what it covers ("forced", "sdh" or ""), or the off choice. Track ids are not kept:
/// they differ from one episode's stream to the next.
struct TrackChoice {
    QString name;
    QString kind;
    bool off = false;

    friend bool operator==(const TrackChoice &, const TrackChoice &) = default;
};

struct TitleTrackChoices {
    std::optional<TrackChoice> audio;
    std::optional<TrackChoice> subtitle;
};

/// The audio and subtitle language each viewer profile chose for each title (a series counts as
/// one title across its episodes and seasons), so the next episode and the next visit start with
/// them. Kept in the local preferences only; the least recently chosen titles are forgotten past
/// `kMaxTitles`.
class TrackPreferences {
public:
    static constexpr auto kStoreKey = "kavex_track_choices_v1";
    static constexpr int kMaxTitles = 300;

    explicit TrackPreferences(Preferences *preferences)
        : m_preferences(preferences) {}

    /// `profileId` is empty without a viewer profile; `titleKey` names the title (its media id).
    TitleTrackChoices choicesFor(const QString &profileId, const QString &titleKey) const;
    /// The automatic choice forgets what was remembered, so the engine's default applies again.
    void rememberAudio(const QString &profileId, const QString &titleKey, const PlayerTrack &track);
    void rememberSubtitle(const QString &profileId, const QString &titleKey,
                          const PlayerTrack &track);

    /// The stream's entry that matches a remembered choice, if it has one.
    static std::optional<PlayerTrack> matchAudio(const PlayerTrackList &audio,
                                                 const TrackChoice &choice);
    static std::optional<PlayerTrack> matchSubtitle(const PlayerTrackList &subtitles,
                                                    const TrackChoice &choice);

private:
    void _remember(const QString &profileId, const QString &titleKey, const QString &slot,
                   const std::optional<TrackChoice> &choice);

    Preferences *m_preferences = nullptr;
};

} // namespace kavex
