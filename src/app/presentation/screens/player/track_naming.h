#pragma once

#include "player/player_track.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace kavex {

/// Readable Spanish names and details for the engine's audio and subtitle entries, the order in
/// which the A and S keys step through them, and the fixed list of playback speeds. Stream
/// metadata is terse and inconsistent ("spa", "es-419", a free title naming a dub or only the
/// codec), so the naming tries language rules first, then a meaningful title, then the code.
class TrackNames {
public:
    static constexpr std::array<double, 6> kSpeeds{0.5, 0.75, 1.0, 1.25, 1.5, 2.0};

    /// A track's display name. `index` is the entry's place in its list (the sheets pass it;
    /// toasts after a key do not, so the last resort names the id there).
    static QString _resolveLanguageTitle(const QString &id, std::optional<int> index,
                                         bool isSubtitle, const QString &language,
                                         const QString &title);
    static QString _getAudioTrackName(const PlayerTrack &track,
                                      std::optional<int> index = std::nullopt);
    static QString _getSubtitleTrackName(const PlayerTrack &track,
                                         std::optional<int> index = std::nullopt);
    /// Detail line of an audio tile: title (when it says more than the name), codec, layout.
    static QString _buildAudioSubtitleSpec(const PlayerTrack &track);
    /// Detail line of a subtitle tile: what it covers (forced, SDH, complete), then the codec.
    static QString _buildSubtitleSpec(const PlayerTrack &track);

    /// What a subtitle track covers, for remembering a choice: "forced", "sdh" or "".
    static QString subtitleKind(const PlayerTrack &track);

    /// Position in `tracks` of the entry after `current` (the first entry when `current` is none
    /// or not listed); -1 for an empty list.
    static int nextAudioIndex(const PlayerTrackList &tracks,
                              const std::optional<PlayerTrack> &current);
    /// The entries S steps through: off first, then every other subtitle entry in order.
    static PlayerTrackList subtitleCycle(const PlayerTrackList &tracks);
    /// The entry S chooses after `current` (off when none is current).
    static PlayerTrack nextSubtitle(const PlayerTrackList &tracks,
                                    const std::optional<PlayerTrack> &current);

    /// The speed after `rate` in the list (or before it, `reverse`), wrapping around; a rate not
    /// in the list counts as 1.0.
    static double nextSpeed(double rate, bool reverse);
    static QString speedName(double speed);
    static QString speedDetail(double speed);
};

} // namespace kavex
