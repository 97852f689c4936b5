// The real libmpv engine, without a picture: which refused options keep a core from being used,
// and an opening that reaches the stream's server with its per-file headers.
#include "player/mpv_core.h"
#include "player/mpv_player.h"
#include "scripted_http_server.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <clocale>

using namespace kavex;
using namespace kavex::test;

Q_DECLARE_METATYPE(kavex::MpvOptionNeed)

class TestMpvEngine : public QObject {
    Q_OBJECT

private slots:
    // libmpv refuses to start under a locale whose decimal point is not ".".
    void initTestCase() { std::setlocale(LC_NUMERIC, "C"); }

    // Every hardening option is known to this libmpv and taken.
    void theHardenedCoreStartsOnThisLibmpv() {
        QString error;
        QVERIFY2(MpvCore::create(&error), qPrintable(error));
    }

    void refusedOptions_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<MpvOptionNeed>("need");
        QTest::addColumn<bool>("started");
        QTest::newRow("hardening with a refused value")
            << QByteArray("tls-verify") << QByteArray("maybe") << MpvOptionNeed::Required << false;
        QTest::newRow("hardening this libmpv does not know")
            << QByteArray("kavex-unknown-guard") << QByteArray("no") << MpvOptionNeed::Required
            << false;
        QTest::newRow("script switch of another libmpv version")
            << QByteArray("load-kavex-unknown-script") << QByteArray("no")
            << MpvOptionNeed::RequiredIfKnown << true;
        QTest::newRow("known script switch with a refused value")
            << QByteArray("load-stats-overlay") << QByteArray("maybe")
            << MpvOptionNeed::RequiredIfKnown << false;
        QTest::newRow("looks") << QByteArray("sub-font-size") << QByteArray("huge")
                               << MpvOptionNeed::Preferred << true;
    }

    void refusedOptions() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        QFETCH(MpvOptionNeed, need);
        QFETCH(bool, started);
        const MpvOption options[] = {{"config", "no", MpvOptionNeed::Required},
                                     {name.constData(), value.constData(), need},
                                     {"vo", "libmpv", MpvOptionNeed::Required}};
        QString error;
        const std::shared_ptr<MpvCore> core = MpvCore::create(options, &error);
        QCOMPARE(bool(core), started);
        if (!started)
            QVERIFY2(error.contains(QString::fromLatin1(name)), qPrintable(error));
    }

    void anOpeningReachesTheServerWithItsHeaders() {
        ScriptedHttpServer server;
        QVERIFY(server.listen());
        MpvPlayer player;
        QVERIFY(player.core());
        QSignalSpy errors(&player, &PlayerEngine::errorOccurred);

        const QString url = server.baseUrl() + QStringLiteral("/media/clip.mp4");
        QCOMPARE(player.open(url, {{"User-Agent", "KAVEX-Web-Stream"}, {"X-Kavex-Probe", "on"}}),
                 std::nullopt);
        // Nothing goes out before the video surface can draw.
        QTest::qWait(200);
        QVERIFY(server.requests().isEmpty());

        player.setSurfaceReady();
        QTRY_VERIFY_WITH_TIMEOUT(!server.requests().isEmpty(), 10000);
        const RecordedRequest request = server.requests().constFirst();
        QCOMPARE(request.target, QByteArray("/media/clip.mp4"));
        QCOMPARE(request.header("User-Agent"), QByteArray("KAVEX-Web-Stream"));
        QCOMPARE(request.header("X-Kavex-Probe"), QByteArray("on"));

        // The server's 404 comes back as the engine's error; the opening itself was taken.
        const auto heard404 = [&errors] {
            for (const QList<QVariant> &error : std::as_const(errors)) {
                if (error.constFirst().toString().contains(u"404"))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(heard404(), 10000);
        for (const QList<QVariant> &error : std::as_const(errors))
            QVERIFY(error.constFirst().toString() != QLatin1String(MpvPlayer::kLoadRefusedError));
        player.dispose();
    }

    // Before its first stream the engine is configured without a turn of the event loop, which
    // a window's frame can hold up; once a stream is on its way, settings are asynchronous
    // again. A refusal reads the same either way.
    void settingsBeforeTheFirstStreamAreAnsweredAtOnce() {
        ScriptedHttpServer server;
        QVERIFY(server.listen());
        MpvPlayer player;
        QVERIFY(player.core());

        QCoro::Task<std::optional<QString>> taken =
            player.setPropertyText(QStringLiteral("cache-secs"), QStringLiteral("120"));
        QVERIFY(taken.isReady());
        QCOMPARE(QCoro::waitFor(taken), std::nullopt);
        QCoro::Task<std::optional<QString>> refusedNow =
            player.setPropertyText(QStringLiteral("no-such-setting"), QStringLiteral("1"));
        QVERIFY(refusedNow.isReady());
        const std::optional<QString> earlyRefusal = QCoro::waitFor(refusedNow);
        QVERIFY(earlyRefusal && earlyRefusal->startsWith(u"no-such-setting: "));

        QCOMPARE(player.open(server.baseUrl() + QStringLiteral("/media/clip.mp4"), {}),
                 std::nullopt);
        QCoro::Task<std::optional<QString>> refusedLater =
            player.setPropertyText(QStringLiteral("no-such-setting"), QStringLiteral("1"));
        QVERIFY(!refusedLater.isReady());
        QCOMPARE(QCoro::waitFor(refusedLater), earlyRefusal);
        player.dispose();
    }

    // FFmpeg's log belongs to one core per process; a player whose core is not the first one
    // alive must still hear why its stream failed.
    void aPlayerBesideAnotherHearsWhyItsStreamFailed() {
        ScriptedHttpServer server;
        QVERIFY(server.listen());
        MpvPlayer earlier;
        QVERIFY(earlier.core());
        MpvPlayer later;
        QVERIFY(later.core());
        QSignalSpy errors(&later, &PlayerEngine::errorOccurred);
        QSignalSpy earlierErrors(&earlier, &PlayerEngine::errorOccurred);

        QCOMPARE(later.open(server.baseUrl() + QStringLiteral("/media/missing.mp4"), {}),
                 std::nullopt);
        later.setSurfaceReady();
        const auto heardHttpError = [&errors] {
            for (const QList<QVariant> &error : std::as_const(errors)) {
                if (error.constFirst().toString().contains(u"HTTP error 404"))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(heardHttpError(), 10000);
        // The line is about the later player's stream; the idle one opened nothing.
        QVERIFY(earlierErrors.isEmpty());
        later.dispose();
        earlier.dispose();
    }

    // Shutting an engine down joins its threads; it must not queue behind picture decoding on
    // the application's shared pool, nor wait for it.
    void shutdownsDoNotWaitForTheSharedPool() {
        QTRY_COMPARE_WITH_TIMEOUT(MpvCore::coresInProcess(), 0, 10000);
        QThreadPool *shared = QThreadPool::globalInstance();
        QSemaphore release;
        const int blocked = shared->maxThreadCount();
        for (int i = 0; i < blocked; ++i)
            shared->start([&release] { release.acquire(); });
        const auto unblock = qScopeGuard([&] {
            release.release(blocked);
            shared->waitForDone();
        });
        {
            QString error;
            const std::shared_ptr<MpvCore> core = MpvCore::create(&error);
            QVERIFY2(core, qPrintable(error));
            QCOMPARE(MpvCore::coresInProcess(), 1);
        }
        QTRY_COMPARE_WITH_TIMEOUT(MpvCore::coresInProcess(), 0, 10000);
    }
};

QTEST_GUILESS_MAIN(TestMpvEngine)
#include "tst_mpv_engine.moc"
