// libmpv's "track-list" node read into the player's audio and subtitle lists, on node trees built
// from the fuzzer's bytes as libmpv could hand them over (NUL-terminated keys and strings, lists
// of `num` entries, keys only in maps, any format anywhere):
// - both lists begin with the automatic and the off entries, followed by one entry for each
//   audio or subtitle entry of the track list, in order, with its fields as text;
// - the engine's seconds become milliseconds within 0 .. kMaxMediaMillis, whatever double comes,
//   and the nearest millisecond inside that range;
// - a log message that counts as an error gives its trimmed text.

#include "core/constants/media_time.h"
#include "fuzz_check.h"
#include "player/mpv_event_reading.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <mpv/client.h>
#include <string>
#include <vector>

using namespace kavex;
using kavex::fuzz::ByteReader;

namespace {

constexpr int kMaxDepth = 4;

// Builds mpv_node trees that own their storage for as long as the builder lives.
class NodeBuilder {
public:
    explicit NodeBuilder(ByteReader &in)
        : m_in(in) {}

    mpv_node node(int depth) {
        mpv_node node{};
        const uint8_t choice = m_in.byte();
        // Mostly a list of maps at the top, as libmpv gives it; anything now and then.
        if (depth == 0 && choice < 224)
            return list(depth, MPV_FORMAT_NODE_ARRAY);
        if (depth == 1 && choice < 200)
            return list(depth, MPV_FORMAT_NODE_MAP);
        switch (choice % (depth < kMaxDepth ? 8 : 6)) {
        case 0:
            node.format = MPV_FORMAT_NONE;
            break;
        case 1:
            node.format = MPV_FORMAT_STRING;
            node.u.string = string(kValues);
            break;
        case 2:
            node.format = MPV_FORMAT_FLAG;
            node.u.flag = m_in.flag();
            break;
        case 3:
            node.format = MPV_FORMAT_INT64;
            node.u.int64 = m_in.raw<int64_t>();
            break;
        case 4:
            node.format = MPV_FORMAT_DOUBLE;
            node.u.double_ = m_in.raw<double>();
            break;
        case 5: {
            node.format = MPV_FORMAT_BYTE_ARRAY;
            std::string &bytes = m_strings.emplace_back(m_in.bytes(16).toStdString());
            mpv_byte_array &array = m_byteArrays.emplace_back();
            array.data = bytes.data();
            array.size = bytes.size();
            node.u.ba = &array;
            break;
        }
        case 6:
            return list(depth, MPV_FORMAT_NODE_ARRAY);
        default:
            return list(depth, MPV_FORMAT_NODE_MAP);
        }
        return node;
    }

private:
    static constexpr const char *kKeys[] = {"type",  "id",     "title",          "lang",
                                            "codec", "src-id", "demux-channels", "selected"};
    static constexpr const char *kValues[] = {"audio",   "sub",       "video",   "unknown2",
                                              "unknown", "5.1(side)", "Español", "spa"};

    template<size_t N>
    char *string(const char *const (&pool)[N]) {
        const uint8_t choice = m_in.byte();
        std::string text =
            choice < 2 * N ? std::string(pool[choice % N]) : m_in.bytes(24).toStdString();
        // libmpv's strings end at the first NUL.
        text.resize(std::strlen(text.c_str()));
        return m_strings.emplace_back(std::move(text)).data();
    }

    mpv_node list(int depth, mpv_format format) {
        const bool isMap = format == MPV_FORMAT_NODE_MAP;
        const int count = m_in.below(depth == 0 ? 17 : 9);
        std::vector<mpv_node> &values = m_values.emplace_back();
        std::vector<char *> &keys = m_keys.emplace_back();
        for (int i = 0; i < count; ++i) {
            if (isMap)
                keys.push_back(string(kKeys));
            values.push_back(node(depth + 1));
        }
        mpv_node_list &list = m_lists.emplace_back();
        list.num = count;
        list.values = values.data();
        list.keys = isMap ? keys.data() : nullptr;
        mpv_node node{};
        node.format = format;
        node.u.list = &list;
        return node;
    }

    ByteReader &m_in;
    std::deque<std::string> m_strings;
    std::deque<mpv_byte_array> m_byteArrays;
    std::deque<std::vector<mpv_node>> m_values;
    std::deque<std::vector<char *>> m_keys;
    std::deque<mpv_node_list> m_lists;
};

// A field of a track entry as text: the first value under `key`, when it is a scalar with a text.
QString fieldText(const mpv_node &entry, const char *key) {
    if (entry.format != MPV_FORMAT_NODE_MAP)
        return {};
    for (int i = 0; i < entry.u.list->num; ++i) {
        if (std::strcmp(entry.u.list->keys[i], key) != 0)
            continue;
        const mpv_node &value = entry.u.list->values[i];
        switch (value.format) {
        case MPV_FORMAT_STRING:
            return QString::fromUtf8(value.u.string);
        case MPV_FORMAT_INT64:
            return QString::number(value.u.int64);
        case MPV_FORMAT_DOUBLE:
            return QString::number(value.u.double_);
        default:
            return {};
        }
    }
    return {};
}

void checkTracks(const mpv_node &trackList) {
    const PlayerTrackLists lists = tracksFromNode(trackList);
    PlayerTrackList audio{PlayerTrack::automatic(), PlayerTrack::off()};
    PlayerTrackList subtitles = audio;
    if (trackList.format == MPV_FORMAT_NODE_ARRAY) {
        for (int i = 0; i < trackList.u.list->num; ++i) {
            const mpv_node &entry = trackList.u.list->values[i];
            const QString type = fieldText(entry, "type");
            if (type != u"audio" && type != u"sub")
                continue;
            QString channels = fieldText(entry, "demux-channels");
            if (channels.startsWith(u"unknown"))
                channels.remove(0, 7);
            (type == u"audio" ? audio : subtitles)
                .append({fieldText(entry, "id"), fieldText(entry, "title"),
                         fieldText(entry, "lang"), fieldText(entry, "codec"), channels});
        }
    }
    KAVEX_FUZZ_CHECK(lists.audio == audio);
    KAVEX_FUZZ_CHECK(lists.subtitles == subtitles);
}

void checkSeconds(double seconds) {
    const qint64 millis = secondsToMs(seconds);
    KAVEX_FUZZ_CHECK(millis >= 0 && millis <= kMaxMediaMillis, QString::number(seconds));
    if (std::isfinite(seconds) && seconds >= 0 && seconds * 1000.0 <= double(kMaxMediaMillis))
        KAVEX_FUZZ_CHECK(std::abs(double(millis) - seconds * 1000.0) <= 0.5 + 1e-6,
                         QString::number(seconds, 'g', 17));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    ByteReader in(data, size);
    checkSeconds(in.raw<double>());
    const QString prefix = in.text(16);
    const QString level = in.flag() ? QStringLiteral("error") : QStringLiteral("warn");
    const QString message = in.text(64);
    if (const std::optional<QString> error = playerErrorFromLog(prefix, level, message))
        KAVEX_FUZZ_CHECK(*error == message.trimmed());

    NodeBuilder builder(in);
    checkTracks(builder.node(0));
    return 0;
}
