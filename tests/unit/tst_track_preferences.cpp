// The language a viewer chose for a title, found again in another episode's stream by name and
// kind (ids differ between streams), kept apart per viewer profile; and the remembered volume.
#include "platform/preferences.h"
#include "presentation/screens/player/track_preferences.h"
#include "presentation/screens/player/volume_preferences.h"

#include <QTest>

using namespace kavex;

namespace {

// Codec and channels stay empty, so matching in these tests can rest only on id, title and
// language.
PlayerTrack track(const QString &id, const QString &language, const QString &title = {}) {
    return {id, title, language, {}, {}};
}

// One episode's stream and the next one's: same languages, other ids and order.
const PlayerTrackList episode1Audio{PlayerTrack::automatic(), PlayerTrack::off(),
                                    track("1", "spa", "Latino"), track("2", "eng")};
// The tests pick tracks by position, so the order matters: index 2 is the forced Spanish track and
// index 4 the English SDH one. In the audio list, 2 is Latino and 3 is English.
const PlayerTrackList episode1Subtitles{PlayerTrack::automatic(), PlayerTrack::off(),
                                        track("3", "spa", "Forzados"), track("4", "spa"),
                                        track("5", "eng", "SDH")};
// English moves from id 2 to id 7 and to another position, so a match by id or index would fail.
const PlayerTrackList episode2Audio{PlayerTrack::automatic(), PlayerTrack::off(), track("7", "eng"),
                                    track("8", "es-419")};
const PlayerTrackList episode2Subtitles{PlayerTrack::automatic(), PlayerTrack::off(),
                                        track("9", "spa"), track("10", "spa", "Forced")};

} // namespace

// Each test makes its own in-memory preferences, so no choice leaks into another test. They are
// declared before the store that receives their address, and so outlive it.
class TestTrackPreferences : public QObject {
    Q_OBJECT

private slots:
    void aChoiceFollowsTheSeriesIntoTheNextEpisode() {
        MemoryPreferences preferences;
        TrackPreferences memory(&preferences);
        memory.rememberAudio("p1", "serie-7", episode1Audio.at(3));        // English
        memory.rememberSubtitle("p1", "serie-7", episode1Subtitles.at(2)); // Spanish forced

        const TitleTrackChoices choices = memory.choicesFor("p1", "serie-7");
        // Both optionals are dereferenced below; a failed check leaves the test before that
        // happens.
        QVERIFY(choices.audio && choices.subtitle);
        QCOMPARE(TrackPreferences::matchAudio(episode2Audio, *choices.audio)->id, "7");
        // The forced track, not the complete one with the same language.
        QCOMPARE(TrackPreferences::matchSubtitle(episode2Subtitles, *choices.subtitle)->id, "10");
    }

    void aStreamWithoutTheLanguageKeepsTheDefault() {
        MemoryPreferences preferences;
        TrackPreferences memory(&preferences);
        memory.rememberSubtitle("p1", "peli-1", episode1Subtitles.at(4)); // English SDH
        const TitleTrackChoices choices = memory.choicesFor("p1", "peli-1");
        QVERIFY(choices.subtitle);
        // The next stream has only Spanish subtitles, so nothing matches an English choice:
        // neither another language nor the off entry is offered instead.
        QVERIFY(!TrackPreferences::matchSubtitle(episode2Subtitles, *choices.subtitle));
        // Remembering a subtitle leaves the audio choice of the same title empty.
        QVERIFY(!choices.audio);
    }

    void offIsRememberedAndAutomaticForgets() {
        MemoryPreferences preferences;
        TrackPreferences memory(&preferences);
        memory.rememberSubtitle("p1", "serie-7", PlayerTrack::off());
        const TitleTrackChoices off = memory.choicesFor("p1", "serie-7");
        // Off is a stored choice with its own flag, different from an empty optional, which means
        // nothing was remembered. It matches the stream's own off entry.
        QVERIFY(off.subtitle && off.subtitle->off);
        QCOMPARE(TrackPreferences::matchSubtitle(episode2Subtitles, *off.subtitle)->id, "no");
        // Choosing automatic removes the stored choice, so the title is back to having none.
        memory.rememberSubtitle("p1", "serie-7", PlayerTrack::automatic());
        QVERIFY(!memory.choicesFor("p1", "serie-7").subtitle);
    }

    void eachProfileAndTitleKeepsItsOwnChoice() {
        MemoryPreferences preferences;
        TrackPreferences memory(&preferences);
        memory.rememberAudio("adult", "serie-7", episode1Audio.at(3));
        memory.rememberAudio("kids", "serie-7", episode1Audio.at(2));
        // The choice keeps the display name worked out from the track, here "Inglés" from the code
        // "eng".
        QCOMPARE(memory.choicesFor("adult", "serie-7").audio->name, "Inglés");
        QCOMPARE(memory.choicesFor("kids", "serie-7").audio->name, "Español (Latino)");
        QVERIFY(!memory.choicesFor("adult", "otra").audio);
        // And a second store over the same preferences (a restart) finds them.
        TrackPreferences later(&preferences);
        QCOMPARE(later.choicesFor("kids", "serie-7").audio->name, "Español (Latino)");
    }

    void theOldestTitlesAreForgottenPastTheLimit() {
        MemoryPreferences preferences;
        TrackPreferences memory(&preferences);
        // The loop includes the limit, so it stores one title too many and exactly one, title 0,
        // has to go.
        for (int i = 0; i <= TrackPreferences::kMaxTitles; ++i) {
            memory.rememberAudio("p1", QString::number(i), episode1Audio.at(3));
            QTest::qWait(i == 0 ? 2 : 0); // the first is strictly the oldest
        }
        QVERIFY(!memory.choicesFor("p1", "0").audio);
        QVERIFY(memory.choicesFor("p1", QString::number(TrackPreferences::kMaxTitles)).audio);
    }

    void volumeIsKeptAndReadBackWithinRange_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("read"); // -1: none
        QTest::newRow("kept") << "35" << 35.0;
        QTest::newRow("muted") << "0" << 0.0;
        // A number above the range is cut to 100, whereas text that is no number gives no volume
        // at all.
        QTest::newRow("too loud") << "250" << 100.0;
        QTest::newRow("unreadable") << "alto" << -1.0;
        // Qt parses "nan" as a valid double, and comparisons with it are false, so a range check
        // alone would not catch it.
        QTest::newRow("not a number") << "nan" << -1.0;
    }

    void volumeIsKeptAndReadBackWithinRange() {
        QFETCH(QString, stored);
        QFETCH(double, read);
        MemoryPreferences preferences;
        // Writes the raw text under the key directly, so that values which are no volume can be
        // tried as well.
        preferences.writeText(VolumePreferences::kStoreKey, stored);
        const std::optional<double> volume = VolumePreferences(&preferences).read();
        // Only a negative value stands for none; 0 is a real volume and must come back as muted.
        if (read < 0)
            QVERIFY(!volume);
        else
            QCOMPARE(*volume, read);
    }
};

QTEST_GUILESS_MAIN(TestTrackPreferences)
#include "tst_track_preferences.moc"
