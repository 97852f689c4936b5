#pragma once

#include "player/player_track.h"

#include <QString>
#include <optional>

struct mpv_node;

namespace kavex {

/// The error text carried by one libmpv log message, or nullopt when the message is not one
/// the player reacts to. Errors count from the modules that open and decode the stream (file,
/// cplayer, stream, vd, ad) and FFmpeg's own network errors ("tcp: ..."); FFmpeg's report of an
/// HTTP client error ("http: HTTP error 404 ...", logged as a warning) counts too, because it is
/// the only place that says why the stream could not be opened.
std::optional<QString> playerErrorFromLog(const QString &prefix, const QString &level,
                                          const QString &text);

/// The audio and subtitle lists of libmpv's "track-list" node, each beginning with the
/// automatic and the off entries.
struct PlayerTrackLists {
    PlayerTrackList audio;
    PlayerTrackList subtitles;
};
PlayerTrackLists tracksFromNode(const mpv_node &trackList);

/// Seconds as libmpv reports them, in whole milliseconds; negative and non-finite values are 0,
/// values past kMaxMediaMillis are kMaxMediaMillis.
qint64 secondsToMs(double seconds);

} // namespace kavex
