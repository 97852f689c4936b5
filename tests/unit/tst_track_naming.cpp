// Track names and details from terse stream metadata, the order of the A and S keys, and the
// speed list's steps.
#include "presentation/screens/player/track_naming.h"

#include <QTest>

using namespace kavex;

namespace {

// The helper takes the language before the title, but PlayerTrack takes the title first, so the
// two swap places in the braces. Both are strings, so a mix-up would still compile.
PlayerTrack track(const QString &id, const QString &language = {}, const QString &title = {},
                  const QString &codec = {}, const QString &channels = {}) {
    return {id, title, language, codec, channels};
}

// Reduces tracks to their ids so that a whole order can be checked in one comparison.
QStringList idsOf(const PlayerTrackList &tracks) {
    QStringList ids;
    for (const PlayerTrack &t : tracks)
        ids.append(t.id);
    return ids;
}

} // namespace

// The tests call TrackNames without an object, so table rows do not depend on each other. Only the
// subtitle key test feeds one result into the next call.
class TestTrackNaming : public QObject {
    Q_OBJECT

private slots:
    void names_data() {
        QTest::addColumn<QString>("id");
        // The index counts from zero and is shown plus one, so index 1 reads as number 2.
        QTest::addColumn<int>("index"); // -1: none
        QTest::addColumn<bool>("subtitle");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("subtitle off") << "no" << 1 << true << ""
                                      << ""
                                      << "Desactivados";
        // The id "no" means off only for subtitles. For audio it gets no special name, and with no
        // language or title the numbered name is left.
        QTest::newRow("audio off is a numbered track") << "no" << 1 << false << ""
                                                       << ""
                                                       << "Pista de Audio 2";
        // This id settles the name by itself; index 0 does not turn it into track 1.
        QTest::newRow("automatic") << "auto" << 0 << false << ""
                                   << ""
                                   << "Automático";
        // The code alone would give plain "Español"; the title adds the variant. In the next row
        // the region in the code does the same with an empty title.
        QTest::newRow("latino before plain spanish") << "1" << 2 << false << "spa"
                                                     << "Latino"
                                                     << "Español (Latino)";
        QTest::newRow("es-419") << "1" << 2 << false << "es-419"
                                << ""
                                << "Español (Latino)";
        // One title supplies both parts here: the variant in parentheses and the kind in brackets.
        QTest::newRow("latino forced subtitle") << "3" << 2 << true << "spa"
                                                << "Latino Forzados"
                                                << "Español (Latino) [Forzados]";
        // With no language code, the title alone is enough to find language and variant.
        QTest::newRow("castellano") << "1" << 2 << false << ""
                                    << "Castellano"
                                    << "Español (Castellano)";
        QTest::newRow("es-es forced") << "1" << 2 << true << "es-ES"
                                      << "Forced"
                                      << "Español (Castellano) [Forzados]";
        QTest::newRow("spanish forced subtitle") << "2" << 2 << true << "spa"
                                                 << "Forzados"
                                                 << "Español [Forzados]";
        // Only the subtitle flag differs from the row above, which shows that the forced marker is
        // added for subtitles and not for audio.
        QTest::newRow("same data as audio") << "2" << 2 << false << "spa"
                                            << "Forzados"
                                            << "Español";
        QTest::newRow("english sdh") << "4" << 3 << true << "eng"
                                     << "English SDH"
                                     << "Inglés [SDH]";
        QTest::newRow("english original") << "2" << 3 << false << "eng"
                                          << "Original"
                                          << "Inglés (Original)";
        QTest::newRow("en-US") << "2" << 3 << false << "en-US"
                               << ""
                               << "Inglés";
        QTest::newRow("japanese original") << "2" << 3 << false << "jpn"
                                           << "Original"
                                           << "Japonés (Original)";
        // The language is recognised from a word inside the title, and the rest of the title is
        // dropped.
        QTest::newRow("french by title") << "2" << 3 << false << ""
                                         << "French dub"
                                         << "Francés";
        QTest::newRow("brazil") << "2" << 3 << false << "pt-BR"
                                << ""
                                << "Portugués";
        QTest::newRow("hindi") << "2" << 3 << false << "hin"
                               << ""
                               << "Hindi";
        // A title with both codec and layout is kept word for word as the name. The layout alone,
        // in the next row, says too little, so the name falls back to the number: index 3 gives 4.
        QTest::newRow("codec and layout together is a name") << "2" << 3 << false << ""
                                                             << "AAC 5.1"
                                                             << "AAC 5.1";
        QTest::newRow("layout alone is generic") << "2" << 3 << false << ""
                                                 << "5.1"
                                                 << "Pista de Audio 4";
        // A title that is just a codec is passed over, so the language code is used. It has no
        // name of its own here and is shown in capitals.
        QTest::newRow("codec only title, code kept") << "2" << 3 << false << "tha"
                                                     << "AAC"
                                                     << "Idioma (THA)";
        QTest::newRow("unknown code") << "2" << 3 << false << "tha"
                                      << ""
                                      << "Idioma (THA)";
        // "und" counts as no language at all, not as an unknown code, so there is no "Idioma
        // (UND)". Index 2 gives number 3.
        QTest::newRow("und in the sheet") << "2" << 2 << false << "und"
                                          << ""
                                          << "Pista de Audio 3";
        // Without an index the id itself is the number, with nothing added: id 2 stays 2.
        QTest::newRow("und in a toast names the id") << "2" << -1 << false << "und"
                                                     << ""
                                                     << "Pista de Audio 2";
        // A generic title such as "Track 2" is ignored, number included. The 5 comes from index 4,
        // not from the title or from id 7.
        QTest::newRow("subtitle last resort") << "7" << 4 << true << ""
                                              << "Track 2"
                                              << "Subtítulo 5";
    }

    void names() {
        QFETCH(QString, id);
        QFETCH(int, index);
        QFETCH(bool, subtitle);
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, name);
        // The table column is a plain int, so -1 stands for a missing index and is turned into an
        // empty optional here.
        const std::optional<int> at = index < 0 ? std::nullopt : std::optional<int>(index);
        QCOMPARE(TrackNames::_resolveLanguageTitle(id, at, subtitle, language, title), name);
    }

    void audioDetails_data() {
        QTest::addColumn<PlayerTrack>("audio");
        QTest::addColumn<QString>("detail");
        QTest::newRow("nothing known") << PlayerTrack::off() << "Pista de audio principal";
        // The suffix in "5.1(side)" does not stop the layout from being recognised, and the codec
        // is shown in capitals.
        QTest::newRow("side 5.1") << track("1", "spa", "", "eac3", "5.1(side)")
                                  << "EAC3 • Surround 5.1";
        QTest::newRow("stereo") << track("1", "eng", "", "aac", "stereo") << "AAC • Estéreo 2.0";
        // A bare channel count works too: 8 reads as 7.1. The empty codec leaves no stray
        // separator.
        QTest::newRow("8 channels") << track("1", "eng", "", "", "8") << "Surround 7.1";
        // Layout text without a name of its own is passed through with "canales" after it.
        QTest::newRow("mono") << track("1", "eng", "", "", "mono") << "mono canales";
        // The title leads because it says more than the track's name. In the next row the title is
        // already the name, so repeating it would add nothing.
        QTest::newRow("title saying more") << track("1", "spa", "Latino (doblaje 2019)", "aac", "2")
                                           << "Latino (doblaje 2019) • AAC • Estéreo 2.0";
        QTest::newRow("title equal to the name") << track("1", "", "Commentary", "opus") << "OPUS";
    }

    void audioDetails() {
        QFETCH(PlayerTrack, audio);
        QFETCH(QString, detail);
        QCOMPARE(TrackNames::_buildAudioSubtitleSpec(audio), detail);
    }

    void subtitleDetails_data() {
        QTest::addColumn<PlayerTrack>("subtitle");
        QTest::addColumn<QString>("detail");
        // Empty both for off and for a complete track; only forced and SDH tracks have a kind.
        QTest::addColumn<QString>("kind");
        QTest::newRow("off") << PlayerTrack::off() << "Sin subtítulos en pantalla"
                             << "";
        QTest::newRow("forced") << track("3", "spa", "Forzados", "subrip")
                                << "Solo forzados • SUBRIP"
                                << "forced";
        // An empty codec is shown as "Incrustado" instead of being left out, unlike in the audio
        // details.
        QTest::newRow("sdh") << track("4", "eng", "SDH", "") << "Accesibilidad (SDH) • Incrustado"
                             << "sdh";
        QTest::newRow("full") << track("5", "spa", "Completos", "ass") << "Completos • ASS"
                              << "";
    }

    void subtitleDetails() {
        QFETCH(PlayerTrack, subtitle);
        QFETCH(QString, detail);
        QFETCH(QString, kind);
        QCOMPARE(TrackNames::_buildSubtitleSpec(subtitle), detail);
        QCOMPARE(TrackNames::subtitleKind(subtitle), kind);
    }

    void audioKeyStepsThroughEveryEntry() {
        // Automatic and off are ordinary stops for the audio key, at positions 0 and 1 of the
        // list.
        const PlayerTrackList audio{PlayerTrack::automatic(), PlayerTrack::off(), track("1"),
                                    track("2")};
        // An empty list gives -1, so a caller must check the result before using it as an index.
        QCOMPARE(TrackNames::nextAudioIndex({}, std::nullopt), -1);
        QCOMPARE(TrackNames::nextAudioIndex(audio, std::nullopt), 0);
        // The current track sits at index 2, so the next is 3; from 3 the step wraps to 0. A track
        // that is not in the list starts at 0, as when none is current.
        QCOMPARE(TrackNames::nextAudioIndex(audio, track("1")), 3);
        QCOMPARE(TrackNames::nextAudioIndex(audio, track("2")), 0);
        QCOMPARE(TrackNames::nextAudioIndex(audio, track("9")), 0);
    }

    void subtitleKeyCycle() {
        const PlayerTrackList subtitles{PlayerTrack::automatic(), PlayerTrack::off(), track("s1"),
                                        track("s2")};
        // Off moves ahead of automatic, while the tracks keep their order. The audio key uses the
        // list as it stands.
        QCOMPARE(idsOf(TrackNames::subtitleCycle(subtitles)),
                 (QStringList{"no", "auto", "s1", "s2"}));
        // From the automatic choice: s1, s2, off, automatic, s1.
        QStringList seen;
        std::optional<PlayerTrack> current = PlayerTrack::automatic();
        for (int i = 0; i < 5; ++i) {
            // Each result becomes the next current track, so five steps go once round the four
            // entries and one further.
            current = TrackNames::nextSubtitle(subtitles, current);
            seen.append(current->id);
        }
        QCOMPARE(seen, (QStringList{"s1", "s2", "no", "auto", "s1"}));
        // Without subtitle tracks S toggles between off and automatic; none current counts as off.
        const PlayerTrackList none{PlayerTrack::automatic(), PlayerTrack::off()};
        QCOMPARE(TrackNames::nextSubtitle(none, std::nullopt).id, QStringLiteral("auto"));
        QCOMPARE(TrackNames::nextSubtitle(none, PlayerTrack::automatic()).id, QStringLiteral("no"));
    }

    void speedSteps_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<double>("next");
        QTest::newRow("] at 2.0 wraps") << 2.0 << false << 0.5;
        QTest::newRow("[ at 0.5 wraps") << 0.5 << true << 2.0;
        // 1.1 is not an entry, so it first settles on 1.0 and steps from there. Going back
        // therefore gives 0.75, where simply taking the next lower entry would give 1.0.
        QTest::newRow("] at 1.1 from 1.0") << 1.1 << false << 1.25;
        QTest::newRow("[ at 1.1 from 1.0") << 1.1 << true << 0.75;
        QTest::newRow("] at 1.25") << 1.25 << false << 1.5;
    }

    void speedSteps() {
        QFETCH(double, rate);
        QFETCH(bool, reverse);
        QFETCH(double, next);
        QCOMPARE(TrackNames::nextSpeed(rate, reverse), next);
    }

    void speedTiles() {
        // Whole rates keep one decimal and 0.75 keeps both of its own; the word in parentheses
        // belongs to normal speed.
        QCOMPARE(TrackNames::speedName(1.0), QStringLiteral("1.0x (Normal)"));
        QCOMPARE(TrackNames::speedName(0.75), QStringLiteral("0.75x"));
        QCOMPARE(TrackNames::speedName(2.0), QStringLiteral("2.0x"));
        QCOMPARE(TrackNames::speedDetail(0.5), QStringLiteral("Cámara lenta / Medio ritmo"));
        QCOMPARE(TrackNames::speedDetail(2.0), QStringLiteral("Doble velocidad"));
    }
};

QTEST_GUILESS_MAIN(TestTrackNaming)
#include "tst_track_naming.moc"
