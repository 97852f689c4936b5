// The player screen's state against a scripted engine and a local service: starting a stream,
// errors and reopenings, resume, progress saving, the next-episode hand-over and window, closing,
// the keyboard's actions, and the stream's track lists.
#include "core/config/app_config.h"
#include "data/services/watch_history_service.h"
#include "platform/plugin_registry.h"
#include "platform/wake_lock.h"
#include "player/mpv_player.h"
#include "player_fixture.h"
#include "presentation/components/window/window_frame_controller.h"
#include "presentation/screens/player/player_screen_state.h"
#include "store_test_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace kavex;
using namespace kavex::test;
using namespace std::chrono_literals;

namespace {

// Plays the engine's and the service's part against a real screen state: a test opens the player
// through the fixture, emits engine signals or presses keys, then reads the session, controls and
// tracks objects and what the fake engine recorded. Opening is asynchronous, so openAndStart() or
// a bounded wait comes before checks on its outcome, and checks that nothing happened first wait a
// short while. A position report with a length has to come before resume, progress, the
// next-episode window or a clamped seek can be tested. The window frame controller and the watch
// history service are reached through instance() and are not members of the fixture.
const QString kLink = PlayerFixture::link;
const QString kResolved = PlayerFixture::resolved;
// Expected once the two automatic reopenings are used up.
const QString kConnection = QStringLiteral(
    "Se interrumpió la conexión con el servidor de streaming. Por favor, verifica tu conexión a "
    "internet o reintenta.");
// Expected when the engine refuses an opening outright, a case that gets no automatic reopening.
const QString kGeneric =
    QStringLiteral("Ocurrió un error al reproducir el video. Por favor, reintenta.");

} // namespace

// Test slots build their own PlayerFixture, so recorded calls, signals and counts start from
// nothing in each. The slots ending in _data only supply rows, and the slot of the same name runs
// once for each row.
class TestPlayerScreenState : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and each data row. The frame controller outlives the
    // fixtures, so a full-screen state left by one test would otherwise reach the next.
    void init() { WindowFrameController::instance().setFullScreen(false); }

    void startsTheResolvedStreamAfterConfiguringTheEngine() {
        PlayerFixture f;
        QVERIFY(f.session->isLoading());
        QVERIFY(f.openAndStart());
        QCOMPARE(f.engine->openedUrls, QStringList{kResolved});
        QCOMPARE(f.engine->lastHeaders, (HttpHeaderList{{QByteArrayLiteral("User-Agent"),
                                                         QByteArrayLiteral("KAVEX-Web-Stream")}}));
        // The link travels percent-encoded as a single query value: %3A stands for its colon and
        // %2F for its slashes.
        QVERIFY(f.stores.api.server.lastRequest().target.contains("url=kavex%3Astream%2Fm01%2F1"));
        QVERIFY(!f.session->isLoading());
        QCOMPARE(f.session->resolvedUrl(), kResolved);
        QVERIFY(f.session->showVideo());

        // Configured twice for the first stream, each time the nine properties in order.
        const QStringList expected{
            "demuxer-readahead-secs", "cache-secs",      "demuxer-max-bytes",
            "demuxer-max-back-bytes", "force-seekable",  "demuxer-lavf-buffersize",
            "stream-lavf-o",          "network-timeout", "user-agent"};
        QStringList names;
        for (const auto &[name, value] : f.engine->properties)
            names << name;
        QCOMPARE(names, expected + expected);
        // Index 2 is demuxer-max-bytes at 128 MiB and index 3 demuxer-max-back-bytes at 64 MiB.
        // These rely on the order just compared, and look at the first of the two passes.
        QCOMPARE(f.engine->properties.at(2).second, QStringLiteral("134217728"));
        QCOMPARE(f.engine->properties.at(3).second, QStringLiteral("67108864"));
    }

    void aRefusedPropertyStopsTheConfigurationButNotTheStream() {
        PlayerFixture f;
        // This is the fifth of the nine settings, so a pass that stops here never reaches
        // stream-lavf-o or user-agent, which come later in the order.
        f.refusedProperty = QStringLiteral("force-seekable");
        QVERIFY(f.openAndStart());
        for (const auto &[name, value] : f.engine->properties)
            QVERIFY2(name != u"stream-lavf-o" && name != u"user-agent", qPrintable(name));
        // The refusal stays internal: the stream opens and the viewer sees no message.
        QVERIFY(f.session->playbackError().isEmpty());
    }

    // The engine's own refusals: a core without its hardening, and a loadfile libmpv will not
    // take, answered at once or in its reply.
    void aRefusedOpeningShowsTheGenericMessage_data() {
        // True when open() itself answers with the refusal, false when the opening is accepted and
        // the refusal arrives later through errorOccurred.
        QTest::addColumn<bool>("atOnce");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no engine without its hardening")
            << true << QString::fromLatin1(MpvPlayer::kUnavailableError);
        QTest::newRow("loadfile refused at once")
            << true << QString::fromLatin1(MpvPlayer::kLoadRefusedError);
        QTest::newRow("loadfile refused in the reply")
            << false << QString::fromLatin1(MpvPlayer::kLoadRefusedError);
    }

    void aRefusedOpeningShowsTheGenericMessage() {
        QFETCH(bool, atOnce);
        QFETCH(QString, refusal);
        PlayerFixture f;
        // Has to be set before openAndStart(), because the fake engine gives this answer during
        // the opening.
        if (atOnce)
            f.openError = refusal;
        // This succeeds even for a refused opening, so its result means the opening was attempted,
        // not that it worked.
        QVERIFY(f.openAndStart());
        if (!atOnce)
            emit f.engine->errorOccurred(refusal);
        QCOMPARE(f.session->playbackError(), kGeneric);
        QVERIFY(!f.session->showVideo());
        // Not an opening failure: reopening would be refused the same way.
        QTest::qWait(100);
        // The single entry is the first opening. A second one would be a reopening.
        QCOMPARE(f.engine->openedUrls.size(), 1);
        QCOMPARE(f.session->retryCount(), 0);
    }

    void withoutATokenTheSignInViewShows() {
        PlayerFixture f;
        // The token must be gone before _open() runs. openAndStart() is not used here because no
        // stream is ever opened.
        QCoro::waitFor(f.stores.api.tokens.clearToken());
        f.state->_open();
        QVERIFY(QTest::qWaitFor([&] { return f.session->needsLogin(); }, 5000));
        QVERIFY(!f.session->isLoading());
        QVERIFY(f.engine->openedUrls.isEmpty());
        QVERIFY(!f.controls->showControlsOverlay());
    }

    void aLinkTheServiceCannotResolveShowsTheLinkMessage() {
        PlayerFixture f;
        // An empty responder takes the place of the fixture's scripted answers, so the service no
        // longer returns a stream link.
        f.stores.api.server.setResponder({});
        f.state->_open();
        QVERIFY(QTest::qWaitFor([&] { return !f.session->playbackError().isEmpty(); }, 5000));
        QCOMPARE(f.session->playbackError(),
                 QStringLiteral("No se pudo obtener el enlace de reproducción. Reintenta en unos "
                                "instantes."));
        QVERIFY(f.engine->openedUrls.isEmpty());
        QVERIFY(!f.session->showVideo());
    }

    void threeOpenFailuresGiveTwoReopensThenTheConnectionMessage() {
        PlayerFixture f;
        QVERIFY(f.openAndStart());
        // The URL and the closing full stop follow the form of the engine's own message. Other
        // tests use shorter texts, which are recognised as well.
        const QString failure = QStringLiteral("Failed to open ") + kResolved + u'.';
        // First failure: count 1, then two URLs opened. Second failure: count 2, then three URLs.
        // The third failure, after the loop, finds no reopening left and shows the message, so the
        // list stays at three.
        for (int reopen = 1; reopen <= 2; ++reopen) {
            emit f.engine->errorOccurred(failure);
            QCOMPARE(f.session->retryCount(), reopen);
            QVERIFY(f.session->playbackError().isEmpty());
            // The reopening comes later than the signal, so the loop waits for it before reporting
            // the next failure.
            QVERIFY(
                QTest::qWaitFor([&] { return f.engine->openedUrls.size() == reopen + 1; }, 5000));
        }
        emit f.engine->errorOccurred(failure);
        QCOMPARE(f.session->playbackError(), kConnection);
        QTest::qWait(100);
        QCOMPARE(f.engine->openedUrls.size(), 3);
        QVERIFY(!f.session->showVideo());
    }

    void theRetryCountStartsAgainOnPlayingAndOnRetry() {
        PlayerFixture f;
        QVERIFY(f.openAndStart());
        emit f.engine->errorOccurred(QStringLiteral("Failed to open the stream"));
        QCOMPARE(f.session->retryCount(), 1);
        // Playback that really starts gives back the full allowance, so a later break in the same
        // stream again gets two reopenings.
        emit f.engine->playingChanged(true);
        QCOMPARE(f.session->retryCount(), 0);

        // The three failures come without waiting for a reopening between them, and still use up
        // the allowance. "Cannot open" counts the same as "Failed to open".
        emit f.engine->errorOccurred(QStringLiteral("Failed to open the stream"));
        emit f.engine->errorOccurred(QStringLiteral("Cannot open the stream"));
        emit f.engine->errorOccurred(QStringLiteral("Failed to open the stream"));
        QCOMPARE(f.session->playbackError(), kConnection);
        // A retry by the viewer clears the count and the message and returns to the loading state
        // at once. The new opening finishes later, which the last line waits for.
        f.session->retry();
        QCOMPARE(f.session->retryCount(), 0);
        QVERIFY(f.session->playbackError().isEmpty());
        QVERIFY(f.session->isLoading());
        QVERIFY(QTest::qWaitFor([&] { return !f.session->isLoading(); }, 5000));
    }

    void transientNetworkMessagesChangeNothing() {
        PlayerFixture f;
        QVERIFY(f.openAndStart());
        // Messages like these accompany brief network trouble that the engine may get over by
        // itself, so they must neither show an error nor use up a reopening.
        for (const char *text : {"tcp: Connection to tcp://h:80 failed: Connection refused",
                                 "ffurl_read returned 0xffffffff", "tls: handshake failed", ""})
            emit f.engine->errorOccurred(QString::fromLatin1(text));
        QVERIFY(f.session->playbackError().isEmpty());
        QCOMPARE(f.session->retryCount(), 0);
        QCOMPARE(f.engine->openedUrls.size(), 1);
    }

    void otherEngineErrorsShowTheirMessageAtOnce() {
        PlayerFixture f;
        QVERIFY(f.openAndStart());
        // Unlike an opening failure, a 404 is shown on its first report, with no reopening tried
        // before it.
        emit f.engine->errorOccurred(QStringLiteral("http: HTTP error 404 File not found"));
        QCOMPARE(
            f.session->playbackError(),
            QStringLiteral("El contenido solicitado no se encuentra disponible temporalmente."));
        // The opening failure that follows schedules nothing while the message shows.
        emit f.engine->errorOccurred(QStringLiteral("Failed to open ") + kResolved);
        QTest::qWait(100);
        QCOMPARE(f.engine->openedUrls.size(), 1);
    }

    void resumesFromTheGivenPositionOnce_data() {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<bool>("resumes");
        QTest::newRow("3 s is too early") << qint64(3000) << false;
        QTest::newRow("2 min") << qint64(120000) << true;
    }

    void resumesFromTheGivenPositionOnce() {
        QFETCH(qint64, start);
        QFETCH(bool, resumes);
        PlayerFixture f;
        // A saved entry that would resume elsewhere: never read when the caller gives a position.
        WatchHistoryItem saved;
        // The entry sits at 10 minutes, away from both start values, so a seek to 600000 would
        // reveal that it had been used.
        saved.rawUrl = kLink;
        saved.mediaId = QStringLiteral("m01");
        saved.positionMillis = 600000;
        saved.durationMillis = 7200000;
        QCoro::waitFor(WatchHistoryService::instance().saveProgress(saved));

        f.session->setStartPositionMs(start);
        QVERIFY(f.openAndStart());
        // The seek has to wait for the first report with a length.
        QVERIFY(f.engine->seeks.isEmpty()); // the duration is not known yet
        f.engine->report(0, 7200000, true);
        // A second report with the length known must not seek again. The one-element list checked
        // below proves it.
        f.engine->report(500, 7200000, true);
        if (!resumes) {
            // For the 3 s row this also shows that a start position judged too early does not fall
            // back to the saved 10 minutes.
            QVERIFY(f.engine->seeks.isEmpty());
            QVERIFY(f.session->resumeMessage().isEmpty());
            return;
        }
        QCOMPARE(f.engine->seeks, QList<qint64>{120000});
        // 120000 ms is shown as minutes and seconds, 02:00.
        QCOMPARE(f.session->resumeMessage(), QStringLiteral("Reanudando desde 02:00"));
        // The message goes away on its own timer, with no further engine report.
        QVERIFY(QTest::qWaitFor([&] { return f.session->resumeMessage().isEmpty(); }, 2000));
    }

    void resumesFromTheSavedEntryUnlessNearlyFinished_data() {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<bool>("resumes");
        // 95.5 % of two hours is 6876000 ms. With 5 min 24 s left the title counts as watched, so
        // it starts from the beginning.
        QTest::newRow("95.5 %") << qint64(7200000 * 0.955) << false;
        QTest::newRow("half") << qint64(3600000) << true;
        QTest::newRow("4 s") << qint64(4000) << false;
    }

    void resumesFromTheSavedEntryUnlessNearlyFinished() {
        QFETCH(qint64, position);
        QFETCH(bool, resumes);
        PlayerFixture f;
        WatchHistoryItem saved;
        saved.rawUrl = kLink;
        saved.mediaId = QStringLiteral("m01");
        saved.positionMillis = position;
        saved.durationMillis = 7200000;
        // The entry must be stored before the player opens, since its link is what the saved
        // position is found by. No start position is set on the session, which leaves the saved
        // one to decide.
        QCoro::waitFor(WatchHistoryService::instance().saveProgress(saved));

        QVERIFY(f.openAndStart());
        f.engine->report(0, 7200000, true);
        // The expected list is either exactly one seek to the saved position or none at all.
        QCOMPARE(f.engine->seeks, resumes ? QList<qint64>{position} : QList<qint64>{});
    }

    void progressIsSavedWhilePlayingAndOnceOnClose() {
        PlayerFixture f;
        QVERIFY(f.openAndStart());
        // Position and length are known here but the player is paused, so the save timer has
        // nothing to store.
        f.engine->report(30000, 600000, false);
        QTest::qWait(150); // several save periods while paused
        QVERIFY(f.history().isEmpty());

        f.engine->report(40000, 600000, true);
        // Saving is periodic, so the entry appears some time after the playing report, not with
        // it.
        QVERIFY(QTest::qWaitFor([&] { return !f.history().isEmpty(); }, 2000));
        const WatchHistoryItem saved = f.history().first();
        QCOMPARE(saved.positionMillis, 40000);
        QCOMPARE(saved.durationMillis, 600000);
        QCOMPARE(saved.rawUrl, kLink);
        QCOMPARE(saved.title, QStringLiteral("La Ciudad Sumergida"));
        QCOMPARE(saved.episodeTitle, QStringLiteral("MOVIE • 2020"));
        QCOMPARE(saved.bannerUrl, QStringLiteral("http://img/banner.jpg"));
        QCOMPARE(saved.imageUrl, QStringLiteral("http://img/banner.jpg"));
        QCOMPARE(saved.genres, QStringList{QStringLiteral("Drama")});

        f.engine->report(90000, 600000, false);
        QTest::qWait(120);
        // The paused position, 90000, has not been written by the timer: the entry still holds the
        // one saved while playing.
        QCOMPARE(f.history().first().positionMillis, 40000);
        f.state->_close();
        // Closing writes the last position even though the player is paused, so up to a save
        // period of progress is not lost.
        QCOMPARE(f.history().first().positionMillis, 90000);
        QVERIFY(f.engine->disposed);
    }

    void closingDuringLoadingOpensAndSavesNothing() {
        PlayerFixture f;
        // init() set this to false. Setting it to true lets the check below show that closing
        // resets the frame.
        WindowFrameController::instance().setFullScreen(true);
        f.state->_open();
        f.state->_close();
        // Leaves time for the stream link to arrive, so a late answer that still opened the engine
        // would be noticed.
        QTest::qWait(150);
        QVERIFY(f.engine->openedUrls.isEmpty());
        QVERIFY(f.history().isEmpty());
        QVERIFY(!WindowFrameController::instance().isFullScreen());
        QVERIFY(!f.wakeLock.isEnabled());
    }

    // Closing, or closing and dropping the screen, while the opening waits for the stream link
    // or for the engine's answer to a setting: the late answer starts nothing.
    void aLateAnswerAfterClosingStartsNothing_data() {
        QTest::addColumn<bool>("linkPending"); // else a setting's answer
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("stream link, closed") << true << false;
        QTest::newRow("stream link, screen gone") << true << true;
        QTest::newRow("setting, closed") << false << false;
        QTest::newRow("setting, screen gone") << false << true;
    }

    void aLateAnswerAfterClosingStartsNothing() {
        QFETCH(bool, linkPending);
        QFETCH(bool, destroyed);
        PlayerFixture f;
        if (linkPending) {
            // Only the stream request is answered, 200 ms late. That leaves a window in which the
            // player can be closed with the request still out.
            f.stores.api.server.setResponder([](const RecordedRequest &request) {
                if (!request.target.startsWith("/api/stream"))
                    return std::optional<ScriptedResponse>();
                ScriptedResponse answer = ScriptedResponse::json(
                    200, QJsonDocument(QJsonObject{{"stream_url", kResolved}}).toJson());
                answer.delay = 200ms;
                return std::optional(answer);
            });
        }
        // For the setting rows the engine records no answer until releaseReplies(), which keeps
        // the opening suspended in its configuration.
        f.holdReplies = !linkPending;
        f.state->_open();
        // Closing too early would test a different moment. The link rows wait until the server has
        // received the request, the setting rows until the link is resolved and configuration can
        // begin.
        if (linkPending)
            QTRY_COMPARE_WITH_TIMEOUT(f.stores.api.server.requestCount("/api/stream"), 1, 5000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(!f.session->resolvedUrl().isEmpty(), 5000);
        // Both counts are taken before closing, so the sum checked later covers exactly the
        // settings asked for by then.
        const qsizetype answered = f.engine->properties.size();
        const int held = f.engine->heldReplies;
        // Without a held reply a setting row would pass while testing nothing.
        QVERIFY(linkPending || held > 0);

        if (destroyed) {
            // Every wait still out ends with the screen; a coroutine left suspended would leak.
            f.state.reset();
            // Longer than the 200 ms delay of the link, so its answer arrives within the wait.
            // With the screen gone, only the history is checked afterwards.
            QTest::qWait(300);
        } else {
            f.state->_close();
            // Releasing after the close is what makes these answers late. In the link rows nothing
            // is held, and the delayed response plays that part.
            f.engine->releaseReplies();
            QTest::qWait(300);
            QVERIFY(f.engine->openedUrls.isEmpty());
            QCOMPARE(f.engine->heldReplies, 0);
            // Only the settings already asked for were answered; no further one went out.
            QCOMPARE(f.engine->properties.size(), answered + held);
            QVERIFY(f.session->playbackError().isEmpty());
        }
        QVERIFY(f.history().isEmpty());
    }

    void theWakeLockIsHeldOnlyWhileVideoPlays() {
        PlayerFixture f;
        QVERIFY(f.openAndStart());
        // Opening the stream is not enough; the lock waits for the engine to report that it plays.
        QVERIFY(!f.wakeLock.isEnabled());
        emit f.engine->playingChanged(true);
        QVERIFY(f.wakeLock.isEnabled());
        emit f.engine->playingChanged(false);
        QVERIFY(!f.wakeLock.isEnabled());
        emit f.engine->playingChanged(true);
        // The error alone must release the lock, as no playingChanged(false) is sent here.
        emit f.engine->errorOccurred(QStringLiteral("Failed to recognize file format."));
        QVERIFY(!f.wakeLock.isEnabled());
    }

    void handsOverToTheNextEpisodeOnce_data() {
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<int>("handOvers");
        // The same positions run against both lengths. With 26 s, position 24000 is too early and
        // 25000, one second before the end, hands over; 25500 and 26000 must not do it again.
        QTest::newRow("26 s") << qint64(26000) << 1;
        // Every position is cut to 20000, the very end, and still nothing is handed over: a video
        // this short is left out.
        QTest::newRow("20 s") << qint64(20000) << 0;
    }

    void handsOverToTheNextEpisodeOnce() {
        QFETCH(qint64, duration);
        QFETCH(int, handOvers);
        PlayerFixture f;
        f.session->setProperty("hasNextEpisode", true);
        QSignalSpy next(f.state.get(), &PlayerScreenState::nextEpisodeRequested);
        QVERIFY(f.openAndStart());
        f.engine->report(24000, duration, true);
        QCOMPARE(next.count(), 0);
        for (qint64 position : {25000, 25500, 26000})
            emit f.engine->positionChanged(qMin(position, duration));
        QCOMPARE(next.count(), handOvers);
    }

    void theNextEpisodeWindowCountsDownAndCanBeClosed() {
        PlayerFixture f;
        f.session->setProperty("hasNextEpisode", true);
        QSignalSpy next(f.state.get(), &PlayerScreenState::nextEpisodeRequested);
        QVERIFY(f.openAndStart());
        f.engine->report(99000, 120000, true);
        // At 99000 there are 21 s left, one too many. At 100000 the remaining 20 s bring the
        // window up.
        QVERIFY(!f.session->nextEpisodeVisible());
        emit f.engine->positionChanged(100000);
        QVERIFY(f.session->nextEpisodeVisible());
        QCOMPARE(f.session->nextEpisodeSecondsLeft(), 20);
        emit f.engine->positionChanged(107400);
        // 120000 - 107400 leaves 12.6 s, shown as 12: part seconds are dropped, not rounded up.
        QCOMPARE(f.session->nextEpisodeSecondsLeft(), 12);

        f.session->dismissNextEpisode();
        QVERIFY(!f.session->nextEpisodeVisible());
        // Half a second before the end the hand-over would normally have happened, so closing the
        // window also cancels that.
        emit f.engine->positionChanged(119500);
        QCOMPARE(next.count(), 0);
    }

    void noNextEpisodeNoWindow() {
        PlayerFixture f;
        QVERIFY(f.openAndStart());
        // Ten seconds are left, well inside the window's range, so it is the missing next episode
        // that keeps it hidden.
        f.engine->report(110000, 120000, true);
        QVERIFY(!f.session->nextEpisodeVisible());
    }

    void escapeLeavesFullScreenBeforeClosing() {
        PlayerFixture f;
        QSignalSpy close(f.state.get(), &PlayerScreenState::closeRequested);
        QVERIFY(f.openAndStart());
        // One key must move three states together: the controls' flag, the window and the frame
        // controller. The Escape below has to bring all three back.
        QVERIFY(f.controls->handleKey(Qt::Key_F));
        QVERIFY(f.controls->isNativeFullscreen());
        QVERIFY(f.window.isFullScreen());
        QVERIFY(WindowFrameController::instance().isFullScreen());
        QCOMPARE(f.controls->feedbackMessage(), QStringLiteral("Pantalla completa"));

        QVERIFY(f.controls->handleKey(Qt::Key_Escape));
        QCOMPARE(close.count(), 0);
        QVERIFY(!f.controls->isNativeFullscreen());
        QVERIFY(!f.window.isFullScreen());
        QVERIFY(!WindowFrameController::instance().isFullScreen());
        QCOMPARE(f.controls->feedbackMessage(), QStringLiteral("Ventana normal"));

        // Full screen is already left, so this second Escape is the one that asks to close.
        QVERIFY(f.controls->handleKey(Qt::Key_Escape));
        QCOMPARE(close.count(), 1);
        // A repeat of a key is left to others.
        QVERIFY(!f.controls->handleKey(Qt::Key_Escape, true));
        QCOMPARE(close.count(), 1);
    }

    void volumeAndMuteKeys() {
        PlayerFixture f;
        QVERIFY(f.openAndStart());
        // The step is 10, so 95 would become 105 and is held at 100. Down from 5 is held at 0 in
        // the same way.
        f.engine->setVolume(95);
        QVERIFY(f.controls->handleKey(Qt::Key_Up));
        QCOMPARE(f.engine->volume(), 100.0);
        QCOMPARE(f.controls->feedbackMessage(), QStringLiteral("Volumen: 100%"));

        f.engine->setVolume(5);
        QVERIFY(f.controls->handleKey(Qt::Key_Down));
        QCOMPARE(f.engine->volume(), 0.0);
        QCOMPARE(f.controls->feedbackMessage(), QStringLiteral("Volumen: 0%"));

        QVERIFY(f.controls->handleKey(Qt::Key_M));
        // Unmuting from zero goes to full volume, not back to the 5 set earlier.
        QCOMPARE(f.engine->volume(), 100.0);
        QCOMPARE(f.controls->feedbackMessage(), QStringLiteral("Sonido activado"));
        QVERIFY(f.controls->handleKey(Qt::Key_M));
        QCOMPARE(f.engine->volume(), 0.0);
        QCOMPARE(f.controls->feedbackMessage(), QStringLiteral("Silenciado"));

        f.engine->setVolume(50);
        // Three steps of 10 from 50 give 80, and the toast must show the last value, not the
        // first.
        for (int i = 0; i < 3; ++i)
            f.controls->handleKey(Qt::Key_Up);
        QCOMPARE(f.controls->feedbackMessage(), QStringLiteral("Volumen: 80%"));
    }

    void relativeSeeksStayInsideTheVideo() {
        PlayerFixture f;
        QVERIFY(f.openAndStart());
        QVERIFY(f.controls->handleKey(Qt::Key_Right)); // duration not known yet
        // With no length reported the key is still taken, but the target is held at 0.
        QCOMPARE(f.engine->seeks.last(), 0);

        f.engine->report(118000, 120000, true);
        QVERIFY(f.controls->handleKey(Qt::Key_Right));
        // 118000 + 10000 would be 128000, so the seek stops at the length.
        QCOMPARE(f.engine->seeks.last(), 120000);
        // The session moves to the target at once, without waiting for the engine to report the
        // new position.
        QCOMPARE(f.session->position(), 120000);
        // The toast names the step asked for, not the 2 s actually gained.
        QCOMPARE(f.controls->feedbackMessage(), QStringLiteral("+10s"));

        emit f.engine->positionChanged(3000);
        QVERIFY(f.controls->handleKey(Qt::Key_Left));
        // 3000 - 10000 is below zero, so the seek goes to the start.
        QCOMPARE(f.engine->seeks.last(), 0);
        QCOMPARE(f.controls->feedbackMessage(), QStringLiteral("-10s"));
    }

    void playPauseKeysAndToasts() {
        PlayerFixture f;
        QVERIFY(f.openAndStart());
        f.engine->report(1000, 120000, true);
        QVERIFY(f.controls->handleKey(Qt::Key_Space));
        QCOMPARE(f.engine->calls.last(), QStringLiteral("playOrPause"));
        // The toast tells what the key is about to do, judged by the state before it: playing
        // gives "Pausa".
        QCOMPARE(f.controls->feedbackMessage(), QStringLiteral("Pausa"));
        // Sent by hand because the fake engine only records playOrPause. Without it the next key
        // would still find the player playing.
        emit f.engine->playingChanged(false);
        QVERIFY(f.controls->handleKey(Qt::Key_Return));
        QCOMPARE(f.controls->feedbackMessage(), QStringLiteral("Reproducir"));

        // A second toast replaces the first and gets its own full time.
        QTest::qWait(30);
        f.controls->_showFeedback(QStringLiteral("+10s"));
        QTest::qWait(30);
        QCOMPARE(f.controls->feedbackMessage(), QStringLiteral("+10s"));
        QVERIFY(QTest::qWaitFor([&] { return f.controls->feedbackMessage().isEmpty(); }, 1000));

        // False leaves the key to others, the same answer as for a key with no action.
        QVERIFY(!f.controls->handleKey(Qt::Key_MediaNext)); // no next episode
        QVERIFY(!f.controls->handleKey(Qt::Key_Q));
    }

    void speedKeysWrapAround() {
        PlayerFixture f;
        QVERIFY(f.openAndStart());
        // The rate is taken over from the engine's report. From 2.0, the top, the next key wraps
        // to 0.5, and the one after wraps back from the bottom.
        emit f.engine->rateChanged(2.0);
        QVERIFY(f.controls->handleKey(Qt::Key_BracketRight));
        QCOMPARE(f.tracks->playbackRate(), 0.5);
        QCOMPARE(f.engine->rates.last(), 0.5);
        QVERIFY(f.controls->handleKey(Qt::Key_BracketLeft));
        QCOMPARE(f.tracks->playbackRate(), 2.0);
        QCOMPARE(f.controls->feedbackMessage(), QStringLiteral("Velocidad: 2.0x"));
        // 1.1 is not one of the steps, yet the key must land on one: 1.25.
        emit f.engine->rateChanged(1.1);
        QVERIFY(f.controls->handleKey(Qt::Key_BracketRight));
        QCOMPARE(f.tracks->playbackRate(), 1.25);
    }

    void controlsHideWhilePlayingButNotWhileDragging() {
        PlayerFixture f;
        QVERIFY(f.openAndStart());
        f.engine->report(5000, 120000, true);
        // The engine starting to play does not start the timer.
        QTest::qWait(150);
        QVERIFY(f.controls->showControls());

        // This starts the hide timer, which playback alone did not.
        f.controls->_resetHideControlsTimer();
        QVERIFY(QTest::qWaitFor([&] { return !f.controls->showControls(); }, 1000));
        f.controls->_toggleControls();
        f.controls->seekBarDragStarted(0.5);
        emit f.engine->positionChanged(6000); // ignored while dragging
        // Position 6000 of 120000 would put the bar at 0.05, pulling it from under the pointer.
        QCOMPARE(f.controls->seekBarValue(), 0.5);
        QTest::qWait(150);
        QVERIFY(f.controls->showControls());
        f.controls->seekBarDragEnded(0.25);
        // The bar works in fractions of the length: 0.25 of 120000 is 30000. The drag had begun at
        // 0.5, so the seek follows the release point.
        QCOMPARE(f.engine->seeks.last(), 30000);
        QCOMPARE(f.session->position(), 30000);
        QVERIFY(!f.controls->isDragging());

        // Held by the view (the keyboard on a button, or in a sheet opened from one) they stay;
        // let go, their time starts again.
        f.controls->setHeld(true);
        // As long as the earlier waits in this test, in which a running timer would have hidden
        // the controls.
        QTest::qWait(150);
        QVERIFY(f.controls->showControls());
        f.controls->setHeld(false);
        QVERIFY(f.controls->showControls());
        QVERIFY(QTest::qWaitFor([&] { return !f.controls->showControls(); }, 1000));
    }

    // The lists come whole from the engine, the two choices that are not tracks first; the
    // views read the rows by role name.
    void theEngineTrackListsReachTheModelsAndTheChips() {
        PlayerFixture f;
        QVERIFY(f.openAndStart());
        // The fields are id, title, language, codec and channels, in that order, as the role
        // checks below read them back.
        const PlayerTrack castellano{"1", "Castellano", "spa", "aac", "stereo"};
        const PlayerTrack english{"2", "", "eng", "ac3", "5.1(side)"};
        const PlayerTrackList audio{PlayerTrack::automatic(), PlayerTrack::off(), castellano,
                                    english};
        PlayerTrackListModel *model = f.tracks->audioTrackModel();
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        f.engine->setSize(1280, 720);
        emit f.engine->tracksChanged(audio, {PlayerTrack::automatic(), PlayerTrack::off()});
        // 720p is the picture's height. Dual Audio comes from the two real audio tracks, and the
        // automatic and off choices in the subtitle list do not add "Sub".
        QCOMPARE(f.tracks->badgeLabel(), QStringLiteral("720p • Dual Audio"));
        QVERIFY(f.tracks->tracksHighlighted());

        QCOMPARE(model->rowCount(), 4);
        const QHash<int, QByteArray> roles = model->roleNames();
        // Looks the role number up by its name, as a view does, so a renamed role fails here and
        // not only on screen.
        const auto cell = [&](int row, const QByteArray &role) {
            return model->index(row).data(roles.key(role));
        };
        QCOMPARE(cell(0, "id").toString(), QStringLiteral("auto"));
        QCOMPARE(cell(2, "title").toString(), QStringLiteral("Castellano"));
        QCOMPARE(cell(3, "language").toString(), QStringLiteral("eng"));
        QCOMPARE(cell(3, "codec").toString(), QStringLiteral("ac3"));
        QCOMPARE(cell(3, "channels").toString(), QStringLiteral("5.1(side)"));
        QCOMPARE(cell(2, "track").value<PlayerTrack>(), castellano);
        // Row 4 is one past the last, and must give an invalid value.
        QVERIFY(!cell(4, "id").isValid());

        // The same report again leaves the rows alone; a subtitle track shows in the badge.
        emit f.engine->tracksChanged(audio, {PlayerTrack::automatic(), PlayerTrack::off()});
        // The single reset belongs to the first report. A reset for an unchanged list would make
        // the views rebuild their rows.
        QCOMPARE(resets.count(), 1);
        emit f.engine->tracksChanged(audio, {PlayerTrack::off(), english});
        // Only the subtitle list changed, so the audio model must not reset.
        QCOMPARE(resets.count(), 1);
        QCOMPARE(f.tracks->subtitleTrackModel()->count(), 2);
        QCOMPARE(f.tracks->badgeLabel(), QStringLiteral("720p • Dual Audio • Sub"));

        // The engine names the chosen audio and subtitle tracks in one signal, audio first.
        emit f.engine->trackChanged(english, PlayerTrack::off());
        QCOMPARE(f.tracks->currentAudioTrack(), english);
        QCOMPARE(f.tracks->currentSubtitleTrack(), PlayerTrack::off());

        // A closed screen takes no more reports.
        f.state->_close();
        emit f.engine->tracksChanged({}, {});
        // The empty lists would have cleared the model had the closed screen still been listening.
        QCOMPARE(model->rowCount(), 4);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include that follows
// is required because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestPlayerScreenState)
#include "tst_player_screen_state.moc"
