// The player's pure rules: error messages, duration and resolution labels, which engine log
// lines count as errors, and the track lists the engine reports.
#include "player/mpv_event_reading.h"
#include "presentation/screens/player/player_error_messages.h"
#include "presentation/screens/player/player_labels.h"

#include <QTest>
#include <mpv/client.h>

using namespace kavex;

namespace {
// These texts are compared whole with the result of formatUserFriendlyError, accents and full
// stops included, so a change of wording there must be made here too.
const QString kConnection = QStringLiteral(
    "Se interrumpió la conexión con el servidor de streaming. Por favor, verifica tu conexión a "
    "internet o reintenta.");
const QString kForbidden =
    QStringLiteral("El enlace de streaming ha expirado o no tienes permisos suficientes.");
const QString kNotFound =
    QStringLiteral("El contenido solicitado no se encuentra disponible temporalmente.");
const QString kFormat =
    QStringLiteral("El formato de video o audio no es compatible con el dispositivo.");
const QString kLink =
    QStringLiteral("No se pudo obtener el enlace de reproducción. Reintenta en unos instantes.");
const QString kGeneric =
    QStringLiteral("Ocurrió un error al reproducir el video. Por favor, reintenta.");
} // namespace

class TestPlayerLabels : public QObject {
    Q_OBJECT

private slots:
    void errorMessages_data() {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("message");
        // The digits 404 belong to the address, not to a status, so the reset connection must
        // decide the message.
        QTest::newRow("404 only inside the URL")
            << "Connection reset by peer on https://cdn.example/404/video.mp4" << kConnection;
        QTest::newRow("open failure") << "Failed to open http://h/media/a.mp4." << kConnection;
        // Both a connection sign and a 403 are present and the connection message wins, which
        // fixes the precedence of the two rules.
        QTest::newRow("eof before forbidden") << "EOF after 403" << kConnection;
        QTest::newRow("forbidden") << "http: HTTP error 403 Forbidden" << kForbidden;
        QTest::newRow("not found") << "http: HTTP error 404 File not found" << kNotFound;
        QTest::newRow("format") << "Failed to recognize file format." << kFormat;
        // The word is in capitals here, so the match has to ignore case.
        QTest::newRow("codec") << "Could not open CODEC" << kFormat;
        QTest::newRow("resolution failure")
            << "No se pudo resolver el enlace de streaming de KAVEX." << kLink;
        QTest::newRow("unknown") << "Something odd" << kGeneric;
        // An empty error still gives the user a message, the generic one.
        QTest::newRow("empty") << "" << kGeneric;
    }

    void errorMessages() {
        QFETCH(QString, error);
        QFETCH(QString, message);
        QCOMPARE(formatUserFriendlyError(error), message);
    }

    void durations_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("5 s") << qint64(5000) << "00:05";
        // Milliseconds are cut off, not rounded: 5999 ms is 5 whole seconds, and rounding would
        // show 00:06.
        QTest::newRow("partial second") << qint64(5999) << "00:05";
        // 3,599,000 ms is the last whole second before the hour field appears; one second more
        // gives the 1:00:00 of the next row.
        QTest::newRow("59:59") << qint64((59 * 60 + 59) * 1000) << "59:59";
        QTest::newRow("one hour") << qint64(3600000) << "1:00:00";
        // 3,729,000 ms is 1 h, 2 min and 9 s. Minutes and seconds are padded to two digits, the
        // hour is not.
        QTest::newRow("1:02:09") << qint64((3600 + 2 * 60 + 9) * 1000) << "1:02:09";
        // A position below zero is shown as zero, with no minus sign.
        QTest::newRow("negative") << qint64(-4000) << "00:00";
    }

    void durations() {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(formatPlayerDuration(ms), text);
    }

    void resolutionLabels_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("label");
        // A wide film has fewer lines than its class suggests: 800 lines alone fall short of 1080,
        // so the width of 1920 has to decide.
        QTest::newRow("wide 1080p") << 1920 << 800 << "1080p";
        QTest::newRow("wide 720p") << 1280 << 536 << "720p";
        QTest::newRow("360p") << 640 << 360 << "360p";
        // With no size reported the label falls back to HD.
        QTest::newRow("not reported") << 0 << 0 << "HD";
        QTest::newRow("wide 4K") << 3840 << 1600 << "4K";
        // Height alone would say 1080p here; the width of 2560 lifts the label to 2K.
        QTest::newRow("2K") << 2560 << 1080 << "2K";
        QTest::newRow("480p") << 854 << 480 << "480p";
        // One dimension may be missing. The known height of 720 is enough for a label.
        QTest::newRow("height only") << 0 << 720 << "720p";
        // A width of 320 reaches no class and there is no height to name, so the result is the
        // fallback and not something like 0p.
        QTest::newRow("width only, small") << 320 << 0 << "HD";
    }

    void resolutionLabels() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, label);
        QCOMPARE(videoResolutionLabel(width, height), label);
    }

    void badgeLabels_data() {
        QTest::addColumn<int>("audio");
        QTest::addColumn<int>("subtitles");
        QTest::addColumn<QString>("badge");
        // The plain Audio word appears when there is a single track and no subtitles; the last row
        // shows that subtitles push it out.
        QTest::newRow("one audio") << 1 << 0 << "720p • Audio";
        QTest::newRow("dual audio and subtitles") << 2 << 1 << "720p • Dual Audio • Sub";
        QTest::newRow("dual audio") << 2 << 0 << "720p • Dual Audio";
        QTest::newRow("subtitles") << 1 << 3 << "720p • Sub";
    }

    void badgeLabels() {
        QFETCH(int, audio);
        QFETCH(int, subtitles);
        QFETCH(QString, badge);
        QCOMPARE(videoBadgeLabel(QStringLiteral("720p"), audio, subtitles), badge);
    }

    // A rate keeps at least one decimal, so 2 reads 2.0x, and a second one appears when it is
    // needed, as in 1.25x.
    void rateTexts() {
        QCOMPARE(playbackRateText(1.0), QStringLiteral("1.0x"));
        QCOMPARE(playbackRateText(1.25), QStringLiteral("1.25x"));
        QCOMPARE(playbackRateText(2), QStringLiteral("2.0x"));
        QCOMPARE(playbackRateText(0.75), QStringLiteral("0.75x"));
    }

    void engineLogErrors_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error"); // empty: not an error event
        // Engine lines end in a line break, which must be gone from the reported error.
        QTest::newRow("stream") << "stream"
                                << "error"
                                << "Failed to open http://h/a.\n"
                                << "Failed to open http://h/a.";
        QTest::newRow("cplayer") << "cplayer"
                                 << "error"
                                 << "Failed to recognize file format.\n"
                                 << "Failed to recognize file format.";
        // The prefix names a module and a part of it after the slash, and must still count as that
        // module. Blanks are trimmed at both ends of the text.
        QTest::newRow("decoder sub-module") << "vd/lavc"
                                            << "error"
                                            << " bad frame \n"
                                            << "bad frame";
        QTest::newRow("ffmpeg network") << "ffmpeg"
                                        << "error"
                                        << "tcp: Connection refused\n"
                                        << "tcp: Connection refused";
        // An ffmpeg line at error level is not enough by itself: this one has no network sign, so
        // it is no player error, unlike the refused connection above.
        QTest::newRow("ffmpeg other") << "ffmpeg/demuxer"
                                      << "error"
                                      << "moov atom not found"
                                      << "";
        // A 404 arrives as a mere warning yet must be reported, so the level cannot be used to
        // discard ffmpeg lines before their text is read.
        QTest::newRow("http client error") << "ffmpeg"
                                           << "warn"
                                           << "http: HTTP error 404 File not found\n"
                                           << "http: HTTP error 404 File not found";
        // The exception for warnings covers the 404 but not this 503, which yields no error.
        QTest::newRow("http server error") << "ffmpeg"
                                           << "warn"
                                           << "http: HTTP error 503"
                                           << "";
        // The stream module counts at error level, as the first row shows, but its warnings do
        // not.
        QTest::newRow("warning of a listed module") << "stream"
                                                    << "warn"
                                                    << "slow"
                                                    << "";
        QTest::newRow("audio output") << "ao"
                                      << "error"
                                      << "no device"
                                      << "";
    }

    void engineLogErrors() {
        QFETCH(QString, prefix);
        QFETCH(QString, level);
        QFETCH(QString, text);
        QFETCH(QString, error);
        // An absent result turns into an empty string, which is what the empty cells of the table
        // expect.
        QCOMPARE(playerErrorFromLog(prefix, level, text).value_or(QString()), error);
    }

    // Builds by hand the node array that the engine would deliver, so the reading of tracks is
    // tested without a running player.
    void trackListsBeginWithAutomaticAndOff() {
        // [{type: video, id: 1}, {type: audio, id: 1, lang: spa, title: Latino,
        //   demux-channels: 5.1(side)}, {type: sub, id: 2, codec: subrip}]
        auto text = [](const char *s) {
            mpv_node n{};
            n.format = MPV_FORMAT_STRING;
            // The C struct wants a pointer to non-const characters. The literal is only borrowed,
            // so these nodes must never be given to libmpv to free.
            n.u.string = const_cast<char *>(s);
            return n;
        };
        auto number = [](int64_t v) {
            mpv_node n{};
            n.format = MPV_FORMAT_INT64;
            n.u.int64 = v;
            return n;
        };
        // Owns the arrays that its node points into. The node holds the address of the list in
        // this same object, so a copied or moved Map would still point at the old one; the
        // variables below are built in place and stay put.
        struct Map {
            std::vector<mpv_node> values;
            std::vector<char *> keys;
            mpv_node_list list{};
            mpv_node node{};
            Map(std::initializer_list<std::pair<const char *, mpv_node>> entries) {
                for (const auto &[key, value] : entries) {
                    keys.push_back(const_cast<char *>(key));
                    values.push_back(value);
                }
                // The array addresses are taken after the loop because push_back may move the
                // storage; taken earlier, they could dangle.
                list = {int(values.size()), values.data(), keys.data()};
                node.format = MPV_FORMAT_NODE_MAP;
                node.u.list = &list;
            }
        };
        Map video{{"type", text("video")}, {"id", number(1)}};
        Map audio{{"type", text("audio")},
                  {"id", number(1)},
                  {"lang", text("spa")},
                  {"title", text("Latino")},
                  {"demux-channels", text("5.1(side)")}};
        // A layout libmpv cannot label comes as "unknown" and the count.
        Map plain{{"type", text("audio")}, {"id", number(3)}, {"demux-channels", text("unknown2")}};
        Map sub{{"type", text("sub")}, {"id", number(2)}, {"codec", text("subrip")}};
        // The nodes are copied, but the copies still point at the lists inside the Map variables,
        // which therefore have to outlive the root node.
        std::vector<mpv_node> entries{video.node, audio.node, sub.node, plain.node};
        // An array has no keys, hence the null pointer in the place where a map has its key array.
        mpv_node_list array{int(entries.size()), entries.data(), nullptr};
        mpv_node root{};
        root.format = MPV_FORMAT_NODE_ARRAY;
        root.u.list = &array;

        const PlayerTrackLists lists = tracksFromNode(root);
        // Four entries are automatic, off and the two audio tracks. The video track lands in
        // neither list.
        QCOMPARE(lists.audio.size(), 4);
        QCOMPARE(lists.audio.at(0).id, QStringLiteral("auto"));
        QCOMPARE(lists.audio.at(1).id, QStringLiteral("no"));
        // The fields are id, title, language, codec and channels. The numeric id 1 has become
        // text, and a property the engine left out is an empty string.
        QCOMPARE(lists.audio.at(2), (PlayerTrack{"1", "Latino", "spa", "", "5.1(side)"}));
        QCOMPARE(lists.subtitles.size(), 3);
        QCOMPARE(lists.subtitles.at(2), (PlayerTrack{"2", "", "", "subrip", ""}));
        // The prefix is removed and the bare count 2 stays, while a named layout such as 5.1(side)
        // is kept whole. The track is at index 3 because the subtitle entry before it went to the
        // other list.
        QCOMPARE(lists.audio.at(3).channels, QStringLiteral("2"));
        // Automatic and off are choices, not tracks, so 4 entries count as 2.
        QCOMPARE(realTrackCount(lists.audio), 2);

        // A zeroed node has the format MPV_FORMAT_NONE. It is not a list, yet the two fixed
        // choices must still be there.
        mpv_node none{};
        QCOMPARE(tracksFromNode(none).audio.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestPlayerLabels)
#include "tst_player_labels.moc"
