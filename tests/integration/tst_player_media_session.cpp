// The open player as the desktop's media controls see it (the platform's media session): what
// is published while it is open, and the requests of media keys and widgets answered as the
// player's own keys would; nothing after it closed.
#include "player_fixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace kavex;
using namespace kavex::test;

// Drives a PlayerFixture from both ends. In one direction the scripted engine reports position,
// length and playing state, and the test reads the result from f.media. In the other, f.media's
// request signals are emitted and the test reads the engine's recorded calls, seeks and rates, or
// the screen state's signals. Session properties are set before openAndStart(), and requests that
// depend on a position or a length come after a report that supplies them.
class TestPlayerMediaSession : public QObject {
    Q_OBJECT

private slots:
    void publishesTheOpenPlayer() {
        PlayerFixture f;
        f.session->setProperty("hasNextEpisode", true);
        QVERIFY(f.openAndStart());
        QVERIFY(f.media.isActive());
        QCOMPARE(f.media.track().title, QStringLiteral("La Ciudad Sumergida"));
        QCOMPARE(f.media.track().subtitle, QStringLiteral("MOVIE • 2020"));
        QCOMPARE(f.media.track().artUrl, QStringLiteral("http://img/banner.jpg"));
        QVERIFY(!f.media.track().id.isEmpty());
        QVERIFY(f.media.canGoNext());
        QVERIFY(!f.media.canGoPrevious());

        f.engine->report(30000, 600000, true);
        QCOMPARE(f.media.status(), MediaSession::Status::Playing);
        QCOMPARE(f.media.track().lengthMs, 600000);
        QCOMPARE(f.media.positionMs(), 30000);
        f.engine->report(31000, 600000, false);
        QCOMPARE(f.media.status(), MediaSession::Status::Paused);

        // Created after the two reports, so the count covers the jump alone: 31000 ms last
        // reported plus 10 s gives 41000.
        QSignalSpy seeked(&f.media, &MediaSession::seeked);
        f.controls->_seekRelative(10);
        QCOMPARE(seeked.count(), 1);
        QCOMPARE(seeked.first().first().toLongLong(), 41000);

        f.state->_close();
        QVERIFY(!f.media.isActive());
    }

    void aPictureThatIsNotAWebAddressIsNotPublished() {
        PlayerFixture f;
        // A local file must leave artUrl empty, while the http address in the test above is
        // published.
        f.session->setProperty("imageUrl", QStringLiteral("file:///etc/passwd"));
        QVERIFY(f.openAndStart());
        QVERIFY(f.media.track().artUrl.isEmpty());
    }

    void answersTheDesktopsRequests() {
        PlayerFixture f;
        f.session->setProperty("hasNextEpisode", true);
        QVERIFY(f.openAndStart());
        f.engine->report(60000, 600000, true);

        emit f.media.playPauseRequested();
        emit f.media.playRequested(); // already playing: nothing
        f.engine->report(60000, 600000, false);
        emit f.media.pauseRequested(); // already paused: nothing
        emit f.media.playRequested();
        // The engine's state changes here by report(), not by the toggle, so the first
        // playRequested still finds it playing.
        QCOMPARE(f.engine->calls, (QStringList{"playOrPause", "playOrPause"}));

        emit f.media.seekRequested(-10000);
        emit f.media.positionRequested(90000);
        emit f.media.positionRequested(700000); // beyond the end: ignored
        // The relative request is added to the reported position, 60000 - 10000 = 50000. The
        // 700000 is dropped, not cut to the 600000 length.
        QCOMPARE(f.engine->seeks, (QList<qint64>{50000, 90000}));

        emit f.media.rateRequested(1.3);
        // A rate between the player's steps is brought to one of them.
        QCOMPARE(f.engine->rates.last(), 1.25);
        emit f.media.volumeRequested(35);
        QCOMPARE(f.engine->volume(), 35.0);
        QCOMPARE(f.media.volume(), 35.0);

        QSignalSpy next(f.state.get(), &PlayerScreenState::nextEpisodeRequested);
        QSignalSpy previous(f.state.get(), &PlayerScreenState::previousEpisodeRequested);
        emit f.media.nextRequested();
        emit f.media.previousRequested(); // there is no previous episode
        QCOMPARE(next.count(), 1);
        QCOMPARE(previous.count(), 0);

        emit f.media.raiseRequested();
        QVERIFY(f.window.calls.contains("focus"));

        QSignalSpy closing(f.state.get(), &PlayerScreenState::closeRequested);
        emit f.media.stopRequested();
        QCOMPARE(closing.count(), 1);
    }

    void aClosedPlayerAnswersNothing() {
        PlayerFixture f;
        QVERIFY(f.openAndStart());
        f.state->_close();
        // Closing may itself record engine calls, so the later check compares with this copy and
        // not with an empty list.
        const QStringList callsAtClose = f.engine->calls;
        QSignalSpy closing(f.state.get(), &PlayerScreenState::closeRequested);
        emit f.media.playPauseRequested();
        emit f.media.stopRequested();
        emit f.media.seekRequested(10000);
        QCOMPARE(f.engine->calls, callsAtClose);
        QVERIFY(f.engine->seeks.isEmpty());
        QCOMPARE(closing.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPlayerMediaSession)
#include "tst_player_media_session.moc"
