/*
 * Turns raw libmpv data into the player's own types: log lines into error texts, the track list
 * node into audio and subtitle lists, and times into milliseconds. The node helpers give null or
 * an empty string for what is absent or of another type, so tracksFromNode reads each field
 * without checks of its own.
 */
#include "player/mpv_event_reading.h"

#include "core/constants/media_time.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <mpv/client.h>

namespace kavex {

std::optional<QString> playerErrorFromLog(const QString &prefix, const QString &level,
                                          const QString &text) {
    const QString trimmed = text.trimmed();
    // "ffmpeg/tcp" gives "ffmpeg"; a prefix without a slash is kept whole.
    const QString module = prefix.section(u'/', 0, 0);
    if (level == u"error") {
        static const QStringList modules{QStringLiteral("file"), QStringLiteral("cplayer"),
                                         QStringLiteral("stream"), QStringLiteral("vd"),
                                         QStringLiteral("ad")};
        if (modules.contains(module))
            return trimmed;
        if (module == u"ffmpeg" && trimmed.startsWith(u"tcp:"))
            return trimmed;
        return std::nullopt;
    }
    if ((level == u"warn" || level == u"error") && module == u"ffmpeg") {
        // Built once and reused for later lines. "http: HTTP error 404 Not Found" matches; a 503
        // does not.
        static const QRegularExpression httpClientError(
            QStringLiteral("^http: HTTP error 4\\d\\d"));
        if (httpClientError.match(trimmed).hasMatch())
            return trimmed;
    }
    return std::nullopt;
}

namespace {

// The result points into the map, so it lives only as long as that node does. A missing key and a
// node that is no map both give null.
const mpv_node *child(const mpv_node &map, const char *key) {
    if (map.format != MPV_FORMAT_NODE_MAP)
        return nullptr;
    for (int i = 0; i < map.u.list->num; ++i) {
        if (qstrcmp(map.u.list->keys[i], key) == 0)
            return &map.u.list->values[i];
    }
    return nullptr;
}

QString text(const mpv_node *node) {
    if (!node)
        return {};
    // Ids arrive as numbers, so an int64 of 2 becomes "2"; flags and nested nodes give an empty
    // string.
    switch (node->format) {
    case MPV_FORMAT_STRING:
        return QString::fromUtf8(node->u.string);
    case MPV_FORMAT_INT64:
        return QString::number(node->u.int64);
    case MPV_FORMAT_DOUBLE:
        return QString::number(node->u.double_);
    default:
        return {};
    }
}

// libmpv names a layout it cannot label by its channel count ("unknown2"); the count is what
// tells the viewer something.
QString channelLayout(const QString &layout) {
    return layout.startsWith(u"unknown") ? layout.mid(7) : layout;
}

} // namespace

PlayerTrackLists tracksFromNode(const mpv_node &trackList) {
    PlayerTrackLists lists;
    lists.audio = {PlayerTrack::automatic(), PlayerTrack::off()};
    lists.subtitles = {PlayerTrack::automatic(), PlayerTrack::off()};
    // Without an array, the lists still hold their two fixed entries.
    if (trackList.format != MPV_FORMAT_NODE_ARRAY)
        return lists;
    for (int i = 0; i < trackList.u.list->num; ++i) {
        const mpv_node &entry = trackList.u.list->values[i];
        const QString type = text(child(entry, "type"));
        if (type != u"audio" && type != u"sub")
            continue;
        PlayerTrack track{text(child(entry, "id")), text(child(entry, "title")),
                          text(child(entry, "lang")), text(child(entry, "codec")),
                          channelLayout(text(child(entry, "demux-channels")))};
        (type == u"audio" ? lists.audio : lists.subtitles).append(track);
    }
    return lists;
}

qint64 secondsToMs(double seconds) {
    // Bounded before scaling (the largest doubles would turn infinite) and before rounding
    // (llround of a number past 64 bits has no defined result).
    const double limit = double(kMaxMediaMillis) / 1000.0;
    // Infinity becomes 0 here, not the limit. Only the upper end is capped on this line; a
    // negative value goes on to boundedMediaMillis.
    const double bounded = std::isfinite(seconds) ? std::min(seconds, limit) : 0.0;
    return qint64(std::llround(boundedMediaMillis(bounded * 1000.0)));
}

} // namespace kavex
