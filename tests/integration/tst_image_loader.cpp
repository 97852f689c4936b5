// The image loader against a local server: merged requests, the memory and disk caches, the
// download slots and their order, withdrawal of queued requests and the time limit.

#include "data/services/image_loader_service.h"
#include "image_loader_fixture.h"
#include "picture_fixtures.h"
#include "platform/cache_directory.h"
#include "scripted_http_server.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kavex;
using namespace kavex::test;
using namespace std::chrono_literals;

namespace {

// One instance serves all the tests, so its memory cache, slots and queue outlive a single test
// function. Each test therefore builds a LoaderFixture before it asks for anything.
ImageLoaderService &loader() {
    return ImageLoaderService::instance();
}

using LoaderFixture = ImageLoaderFixture;

// The most a picture download may carry.
constexpr qint64 kPictureLimit = 20 * 1024 * 1024;
// The most file bytes the loader keeps in memory.
constexpr qint64 kMemoryBudget = 96 * 1024 * 1024;

// Returns at once with a shared record that the loader fills in later: done turns true when the
// answer is there, bytes stays empty on failure or withdrawal, and cancel may still be unset just
// after the call. Callers have to wait on these fields before they rely on them.
std::shared_ptr<LoadRequest> request(const QString &url) {
    return startLoad(url);
}

} // namespace

// Each test scripts or addresses its own local server, starts requests and then waits with the
// QTRY macros, which keep the event loop running so that network replies can arrive. A slot whose
// name ends in _data supplies the rows for the test of the same name.
class TestImageLoader : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other slots. Test mode points QStandardPaths at separate locations, so
    // the user's real cache is left alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void twoViewersOfOneUrlShareOneDownload() {
        LoaderFixture f;
        const QString url = f.url(QStringLiteral("/slow/200/poster/30x45.png"));
        const auto first = request(url);
        // Asked while the first is still pending, since the server holds its answer back for 200
        // ms. That overlap is what allows the two to merge.
        const auto second = request(url);
        QTRY_VERIFY(first->done && second->done);

        QCOMPARE(f.server.requests().size(), 1);
        QCOMPARE(first->bytes, pngBytes(QSize(30, 45)));
        QCOMPARE(second->bytes, first->bytes);

        // The image headers, and nothing of the service's credentials.
        const RecordedRequest sent = f.server.lastRequest();
        QCOMPARE(sent.header("Accept"),
                 QByteArray("image/avif,image/webp,image/apng,image/svg+xml,image/*,*/*;q=0.8"));
        QCOMPARE(sent.header("User-Agent"), QByteArray("KAVEX-App/1.0"));
        QVERIFY(!sent.hasHeader("Authorization"));
        QVERIFY(!sent.hasHeader("X-API-Token"));

        // Kept in memory and on disk exactly as received.
        QCOMPARE(loader().getFromMemory(url), first->bytes);
        // The disk write may finish after the viewers have their bytes, so the file is opened once
        // the cache is idle.
        loader().diskCache()->waitForIdle();
        QFile stored(f.storedFile(url));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), first->bytes);
        // A request after completion is answered from what was kept, so the server's count stays
        // at 1.
        const auto third = request(url);
        QTRY_VERIFY(third->done);
        QCOMPARE(f.server.requests().size(), 1);
    }

    void leastRecentlyUsedEntryIsEvicted() {
        LoaderFixture f;
        QStringList urls;
        // The bound is inclusive on purpose: with a capacity of 160 this makes 161 URLs, numbered
        // 0 to 160. The query makes each URL its own cache entry though the picture is the same.
        for (int i = 0; i <= ImageLoaderService::kMemoryCapacity; ++i)
            urls << f.url(QStringLiteral("/poster/4x4.png?n=%1").arg(i));
        for (int i = 0; i < ImageLoaderService::kMemoryCapacity; ++i) {
            // Loading one at a time makes the order of use equal the index order, which the
            // eviction checks depend on.
            const auto r = request(urls[i]);
            QTRY_VERIFY(r->done);
        }
        // Reading from memory counts as a use. Entry 0 moves to the newest place, which leaves
        // entry 1 as the oldest.
        QVERIFY(!loader().getFromMemory(urls[0]).isEmpty()); // now the most recently used

        const auto last = request(urls.last()); // the 161st
        QTRY_VERIFY(last->done);
        QVERIFY(!loader().getFromMemory(urls.last()).isEmpty());
        QVERIFY(!loader().getFromMemory(urls[0]).isEmpty());
        // Entry 1 went in place of entry 0, and entry 2 survived, so one insertion past the
        // capacity costs exactly one entry.
        QVERIFY(loader().getFromMemory(urls[1]).isEmpty());
        QVERIFY(!loader().getFromMemory(urls[2]).isEmpty());
    }

    void memoryKeepsAByteBudget() {
        // Six large pictures, loaded one after another, weigh more than the budget together:
        // the least recently used goes, though far fewer than 160 files are kept.
        LoaderFixture f;
        // Just below the 20 MiB download limit, so each picture is accepted and few are needed to
        // pass the memory budget.
        constexpr qint64 kPictureSize = 19 * 1024 * 1024;
        QStringList urls;
        for (int i = 0; i < 6; ++i) {
            ScriptedResponse answer;
            answer.headers = {{"Content-Type", "image/jpeg"}};
            // Each body repeats its own letter, 'a' to 'f', so bytes returned under the wrong URL
            // would not compare equal.
            answer.body = QByteArray(kPictureSize, char('a' + i));
            f.server.enqueue(answer);
            urls << f.url(QStringLiteral("/large.jpg?n=%1").arg(i));
            const auto r = request(urls.last());
            QTRY_VERIFY(r->done);
            QCOMPARE(r->bytes.size(), kPictureSize);
            if (i == 0)
                QVERIFY(!loader().getFromMemory(urls.first()).isEmpty()); // still the newest
        }
        // Guards the test's own arithmetic: six pictures are 114 MiB, over the 96 MiB budget,
        // while five are 95 MiB and fit. Hence just the first one has to go.
        QVERIFY(6 * kPictureSize > kMemoryBudget && 5 * kPictureSize <= kMemoryBudget);
        QVERIFY(loader().getFromMemory(urls[0]).isEmpty());
        for (int i = 1; i < 6; ++i)
            QCOMPARE(loader().getFromMemory(urls[i]), QByteArray(kPictureSize, char('a' + i)));
    }

    void diskCacheIsReadBeforeDownloading_data() {
        QTest::addColumn<QByteArray>("fileContents");
        QTest::addColumn<int>("downloads");
        // The contents are not a real picture: the loader hands over stored bytes as they are,
        // without checking that they decode.
        QTest::addRow("stored picture") << QByteArray("stored bytes") << 0;
        // An empty file counts as missing, so one download is expected.
        QTest::addRow("zero-byte file") << QByteArray() << 1;
    }

    void diskCacheIsReadBeforeDownloading() {
        QFETCH(QByteArray, fileContents);
        QFETCH(int, downloads);
        LoaderFixture f;
        const QString url = f.url(QStringLiteral("/poster/20x20.png"));
        // The folder must exist before the file can be planted in it, and it has to be in place
        // before the first request.
        QVERIFY(privateDirectory(f.cacheRoot.path(), QStringLiteral("kavex_img_cache")));
        QFile file(f.storedFile(url));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fileContents);
        // Closing flushes the bytes for the loader to read and lets the same object be opened
        // again below.
        file.close();

        const auto r = request(url);
        QTRY_VERIFY(r->done);
        QCOMPARE(f.server.requests().size(), downloads);
        QCOMPARE(r->bytes, downloads ? pngBytes(QSize(20, 20)) : fileContents);
        QCOMPARE(loader().getFromMemory(url), r->bytes);
        // In the zero-byte row the download has to replace the empty file, so the write must be
        // over before the file is read back.
        loader().diskCache()->waitForIdle();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), r->bytes);
    }

    void failedDownloadGivesNothingAndStoresNothing_data() {
        QTest::addColumn<QString>("path");
        QTest::addRow("304 not modified") << "/status/304";
        QTest::addRow("200 empty body") << "/empty.png";
        QTest::addRow("404") << "/status/404";
        QTest::addRow("500") << "/status/500";
        // An empty path stands for a URL outside the local server.
        QTest::addRow("connection refused") << "";
    }

    void failedDownloadGivesNothingAndStoresNothing() {
        QFETCH(QString, path);
        LoaderFixture f;
        // Relies on nothing listening on port 1 of the loopback address, so the connection is
        // refused and the scripted server sees no request.
        const QString url =
            path.isEmpty() ? QStringLiteral("http://127.0.0.1:1/poster/1x1.png") : f.url(path);
        const auto r = request(url);
        QTRY_VERIFY(r->done);
        QVERIFY(r->bytes.isEmpty());
        QVERIFY(loader().getFromMemory(url).isEmpty());
        // Without this wait a late write could create the file after the check had already passed.
        loader().diskCache()->waitForIdle();
        QVERIFY(!QFile::exists(f.storedFile(url)));

        // No retry, but the next request tries again.
        const int before = f.server.requests().size();
        const auto again = request(url);
        QTRY_VERIFY(again->done);
        if (!path.isEmpty())
            QCOMPARE(f.server.requests().size(), before + 1);
    }

    void unusableUrlsGiveNothing_data() {
        QTest::addColumn<QString>("url");
        QTest::addRow("empty") << "";
        QTest::addRow("no scheme") << "poster/1x1.png";
        QTest::addRow("file") << "file:///etc/hostname";
        QTest::addRow("data") << "data:image/png;base64,iVBORw0KGgo=";
    }

    // A URL that cannot be downloaded still completes, with empty bytes, so a viewer is not left
    // waiting.
    void unusableUrlsGiveNothing() {
        QFETCH(QString, url);
        LoaderFixture f;
        const auto r = request(url);
        QTRY_VERIFY(r->done);
        QVERIFY(r->bytes.isEmpty());
    }

    // Eight different URLs cannot merge, so they compete for the five slots and three have to
    // queue.
    void atMostFiveDownloadsAtOnce() {
        LoaderFixture f;
        QList<std::shared_ptr<LoadRequest>> all;
        for (int i = 0; i < 8; ++i)
            all << request(f.url(QStringLiteral("/slow/500/poster/8x8.png?n=%1").arg(i)));
        QTRY_COMPARE(f.server.requests().size(), 5);
        // Reaching five is not enough; the pause gives a sixth request the chance to show up if
        // the limit did not hold.
        QTest::qWait(250); // the first answers are still 250 ms away
        QCOMPARE(f.server.requests().size(), 5);
        QCOMPARE(loader().activeCount(), 5);
        QCOMPARE(loader().queuedCount(), 3);

        // The queued three start as slots come free, which brings the total to eight.
        QTRY_VERIFY(allDone(all));
        QCOMPARE(f.server.requests().size(), 8);
        for (const auto &r : std::as_const(all))
            QVERIFY(!r->bytes.isEmpty());
    }

    void newestQueuedRequestIsServedFirst() {
        LoaderFixture f;
        const auto busy = fillDownloadSlots(f);
        // The five slot holders must have reached the server first, so that the queued requests
        // begin at index 5 of the recorded targets.
        QTRY_COMPARE(f.server.requests().size(), 5);
        const auto a = request(f.url(QStringLiteral("/poster/8x8.png?q=a")));
        const auto b = request(f.url(QStringLiteral("/poster/8x8.png?q=b")));
        const auto c = request(f.url(QStringLiteral("/poster/8x8.png?q=c")));
        QTRY_VERIFY(a->done && b->done && c->done);
        // Queued in the order a, b, c and served c, b, a: the last one in is the first one out.
        QCOMPARE(f.targets().mid(5), (QStringList{"/poster/8x8.png?q=c", "/poster/8x8.png?q=b",
                                                  "/poster/8x8.png?q=a"}));
    }

    void queuedRequestCanBeWithdrawn() {
        LoaderFixture f;
        const auto busy = fillDownloadSlots(f);
        QTRY_COMPARE(f.server.requests().size(), 5);
        const auto withdrawn = request(f.url(QStringLiteral("/poster/8x8.png?q=gone")));
        const auto kept = request(f.url(QStringLiteral("/poster/8x8.png?q=kept")));
        // The withdrawal handle may appear after request() has returned, so the test waits for it
        // before calling it.
        QTRY_VERIFY(withdrawn->cancel && kept->cancel);
        withdrawn->cancel();
        QVERIFY(!withdrawn->done); // answered when the queue reaches it, not from inside cancel

        // The queue moves when a busy download ends, so the withdrawn request is answered then
        // too, with empty bytes and without reaching the server.
        QTRY_VERIFY(withdrawn->done && kept->done && allDone(busy));
        QVERIFY(withdrawn->bytes.isEmpty());
        QVERIFY(!kept->bytes.isEmpty());
        QVERIFY(!f.targets().contains("/poster/8x8.png?q=gone"));
    }

    // Withdrawal applies to one viewer, not to the URL. The shared queue entry stays as long as
    // someone still waits for it.
    void downloadStaysWhileAnotherViewerWantsIt() {
        LoaderFixture f;
        const auto busy = fillDownloadSlots(f);
        QTRY_COMPARE(f.server.requests().size(), 5);
        const QString url = f.url(QStringLiteral("/poster/8x8.png?q=shared"));
        const auto leaving = request(url);
        const auto staying = request(url);
        QTRY_VERIFY(leaving->cancel && staying->cancel);
        leaving->cancel();

        QTRY_VERIFY(leaving->done && staying->done);
        QVERIFY(leaving->bytes.isEmpty());
        QCOMPARE(staying->bytes, pngBytes(QSize(8, 8)));
        // A count of 1 shows both that the two requests were merged and that the withdrawal did
        // not drop the download.
        QCOMPARE(f.targets().count("/poster/8x8.png?q=shared"), 1);
    }

    void withdrawnUrlRequestedAgainStartsAfresh() {
        LoaderFixture f;
        const auto busy = fillDownloadSlots(f);
        QTRY_COMPARE(f.server.requests().size(), 5);
        const QString url = f.url(QStringLiteral("/poster/8x8.png?q=again"));
        const auto first = request(url);
        QTRY_VERIFY(bool(first->cancel));
        first->cancel();
        // Asked before the withdrawn request has been answered. If it joined that one, it would
        // receive the same empty result.
        const auto second = request(url);

        QTRY_VERIFY(first->done && second->done);
        QVERIFY(first->bytes.isEmpty());
        QCOMPARE(second->bytes, pngBytes(QSize(8, 8)));
        QCOMPARE(f.targets().count("/poster/8x8.png?q=again"), 1);
    }

    void cancellingARunningDownloadStillFillsTheCaches() {
        LoaderFixture f;
        const QString url = f.url(QStringLiteral("/slow/300/poster/12x12.png"));
        const auto r = request(url);
        // Waits until the server has the request, so the cancel meets a running download rather
        // than a queued one.
        QTRY_COMPARE(f.server.requests().size(), 1);
        QVERIFY(bool(r->cancel));
        r->cancel();
        QTRY_VERIFY(r->done);
        QVERIFY(r->bytes.isEmpty());
        // Checked with no further wait after done, so the cancelled viewer must be answered no
        // earlier than the picture is stored in memory.
        QCOMPARE(loader().getFromMemory(url), pngBytes(QSize(12, 12)));
        loader().diskCache()->waitForIdle();
        QVERIFY(QFile::exists(f.storedFile(url)));
    }

    void slowExchangeIsCutAtTheLimit_data() {
        QTest::addColumn<int>("trickleBytes");
        QTest::addRow("silent server") << 0;
        // Data keeps arriving here, so a limit on idle time alone would not end the exchange; the
        // limit has to cover its whole length.
        QTest::addRow("body trickling in") << 8;
    }

    void slowExchangeIsCutAtTheLimit() {
        QFETCH(int, trickleBytes);
        LoaderFixture f(300ms);
        ScriptedResponse answer;
        answer.body = pngBytes(QSize(40, 40));
        // The silent server would answer after 3000 ms, ten times the limit. When trickling, 8
        // bytes every 50 ms give about 48 bytes within 300 ms, less than the whole PNG.
        answer.delay = trickleBytes ? 0ms : 3000ms;
        answer.trickleBytes = trickleBytes;
        answer.trickleInterval = 50ms;
        f.server.enqueue(answer);

        const QString url = f.url(QStringLiteral("/scripted.png"));
        const auto r = request(url);
        // The wait ends before the silent server's 3000 ms are up, so a late answer cannot be what
        // completes the request.
        QTRY_VERIFY_WITH_TIMEOUT(r->done, 2000);
        QVERIFY(r->bytes.isEmpty());
        // A download that is cut must give its slot back, or later requests would find fewer than
        // five.
        QCOMPARE(loader().activeCount(), 0);
        QTRY_COMPARE(f.server.abandonedCount(), 1);
        QVERIFY(loader().getFromMemory(url).isEmpty());
    }

    // The limit is inclusive: 20971520 bytes pass and 20971521 are refused.
    void oversizedPictureIsCutShort_data() {
        QTest::addColumn<bool>("declared");
        QTest::addColumn<qint64>("bodySize");
        QTest::addColumn<bool>("accepted");
        // Declared: refused from its Content-Length, before the body (which never comes).
        QTest::addRow("declared past the limit") << true << kPictureLimit + 1 << false;
        QTest::addRow("declared at the limit") << true << kPictureLimit << true;
        // Undeclared (the body ends when the server closes): counted as it arrives.
        QTest::addRow("undeclared past the limit") << false << kPictureLimit * 2 << false;
        QTest::addRow("undeclared at the limit") << false << kPictureLimit << true;
    }

    void oversizedPictureIsCutShort() {
        QFETCH(bool, declared);
        QFETCH(qint64, bodySize);
        QFETCH(bool, accepted);
        // A time limit far beyond the wait below: only the size can end these downloads.
        LoaderFixture f(60s);
        ScriptedResponse answer;
        answer.headers = {{"Content-Type", "image/png"}};
        // The header announces one byte more than the limit while the body is a tiny PNG, so only
        // the announced size can trigger the refusal.
        if (declared && !accepted) {
            answer.body = pngBytes(QSize(4, 4));
            answer.headers.append({"Content-Length", QByteArray::number(bodySize)});
        } else {
            answer.body = QByteArray(bodySize, 'x');
        }
        if (!declared) {
            // Without a Content-Length the closing of the connection marks the end of the body.
            answer.closeAfterBody = true;
            // Far more than the socket buffers hold, so the server is still sending at the cut.
            answer.trickleBytes = 1024 * 1024;
            // At 1 MiB every 10 ms the limit is passed after roughly 200 ms, about halfway through
            // the 40 MiB body.
            answer.trickleInterval = 10ms;
        }
        f.server.enqueue(answer);

        const QString url = f.url(QStringLiteral("/scripted.png"));
        const auto r = request(url);
        QTRY_VERIFY_WITH_TIMEOUT(r->done, 15000);
        if (accepted) {
            QCOMPARE(r->bytes.size(), bodySize);
            return;
        }
        QVERIFY(r->bytes.isEmpty());
        QVERIFY(loader().getFromMemory(url).isEmpty());
        loader().diskCache()->waitForIdle();
        QVERIFY(!QFile::exists(f.storedFile(url)));
        if (!declared)
            QTRY_COMPARE(f.server.abandonedCount(), 1);
    }

    // Uses the limit from default-constructed settings. The server would answer after 20 s, so
    // completion between 11 and 14 s must come from the limit.
    void defaultLimitIsTwelveSeconds() {
        LoaderFixture f{ImageLoaderSettings{}.downloadLimit};
        const auto r = request(f.url(QStringLiteral("/slow/20000/poster/4x4.png")));
        QTest::qWait(11000);
        QVERIFY(!r->done);
        QTRY_VERIFY_WITH_TIMEOUT(r->done, 3000);
        QVERIFY(r->bytes.isEmpty());
    }

    void unusableDiskCacheLeavesMemoryAndNetwork() {
        LoaderFixture f;
        // A directory planted as a symlink (to somewhere the user would not want pictures) is
        // refused rather than followed.
        QTemporaryDir elsewhere;
        // The link must be planted before the first request, since that is when the loader sets up
        // its disk cache.
        QVERIFY(QFile::link(elsewhere.path(),
                            QDir(f.cacheRoot.path()).filePath(QStringLiteral("kavex_img_cache"))));
        // Registered before the request because the expected warning has to be announced before it
        // is logged; the test fails if it never appears.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "^\\[ImageLoaderService\\] Error al inicializar caché en disco: "
                                 ".*symbolic link$")));
        const QString url = f.url(QStringLiteral("/poster/6x6.png"));
        const auto r = request(url);
        QTRY_VERIFY(r->done);
        QCOMPARE(r->bytes, pngBytes(QSize(6, 6)));
        // The disk cache stays null after the refusal, so code using diskCache() has to allow for
        // that. The picture itself still arrived over the network.
        QVERIFY(!loader().diskCache());
        QVERIFY(QDir(elsewhere.path()).isEmpty());

        // Tried once per run: no second diagnostic line.
        const auto other = request(f.url(QStringLiteral("/poster/7x7.png")));
        QTRY_VERIFY(other->done);
        QVERIFY(!other->bytes.isEmpty());
    }
};

// Runs on a QCoreApplication, so no display is needed; the tests compare bytes and draw nothing.
QTEST_GUILESS_MAIN(TestImageLoader)
#include "tst_image_loader.moc"
