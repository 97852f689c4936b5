// What a picture view asks of the loader and shows: the state for each moment, the decode size
// for the view's size and screen, and the withdrawal of its request when its URL changes or it
// goes away.

#include "image_loader_fixture.h"
#include "picture_fixtures.h"
#include "presentation/components/images/kavex_network_image_state.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace kavex;
using namespace kavex::test;

namespace {

using Status = KavexNetworkImageState::Status;

// Creates a view the way QML does, with the properties set between classBegin() and
// componentComplete(), so it makes one request with all of them known. With a cache size left at 0
// the tests below get the picture at its own size.
std::unique_ptr<KavexNetworkImageState> openView(const QString &url, int cacheWidth = 0,
                                                 int cacheHeight = 0, qreal pixelRatio = 1.0) {
    auto view = std::make_unique<KavexNetworkImageState>();
    view->classBegin();
    view->setUrl(url);
    view->setCacheWidth(cacheWidth);
    view->setCacheHeight(cacheHeight);
    view->setDevicePixelRatio(pixelRatio);
    view->componentComplete();
    return view;
}

} // namespace

// Statuses and pictures arrive through the event loop, so the tests wait with QTRY macros. A plain
// comparison right after a call checks what that call must do at once.
class TestNetworkImageState : public QObject {
    Q_OBJECT

private slots:
    // Sends the paths taken from QStandardPaths to test locations, so a run does not use the files
    // of the user's real profile.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The poster's path names its size, 1200x1800, and the view asks for 180x270. In both failing
    // rows the view must hold no picture at all, hence the size of 0x0.
    void showsWhatArrives_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QSize>("imageSize");
        QTest::addRow("poster at card size")
            << "/poster/1200x1800.jpg" << int(Status::Ready) << QSize(180, 270);
        QTest::addRow("bytes that are no picture")
            << "/broken.jpg" << int(Status::Error) << QSize(0, 0);
        QTest::addRow("empty body") << "/empty.png" << int(Status::Error) << QSize(0, 0);
    }

    void showsWhatArrives() {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QSize, imageSize);
        ImageLoaderFixture f;
        const QString url = f.url(path);
        auto view = openView(url, 180, 270);
        QCOMPARE(view->status(), Status::Loading);
        // The key is the URL plus a suffix for the layer on show: _loading, _img or _err. It must
        // change with the status for the right layer to appear.
        QCOMPARE(view->stateKey(), url + QStringLiteral("_loading"));
        QTRY_COMPARE(int(view->status()), status);
        QCOMPARE(view->image().size(), imageSize);
        QCOMPARE(view->stateKey(),
                 url + (status == Status::Ready ? QStringLiteral("_img") : QStringLiteral("_err")));
        QVERIFY(!view->isLoading());
    }

    // The decode size is the card's size times the ratio: 180x270 at 1.5 gives 270x405. It is
    // capped at the file's own size: 800x1200 at 2 would be 1600x2400, so the 1200x1800 of the
    // file is used.
    void decodedAtTheScreensPixelRatio_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("cardSize");
        QTest::addColumn<QSize>("imageSize");
        QTest::addRow("ratio 1") << 1.0 << QSize(180, 270) << QSize(180, 270);
        QTest::addRow("ratio 2: the card's physical size")
            << 2.0 << QSize(180, 270) << QSize(360, 540);
        QTest::addRow("ratio 1.5") << 1.5 << QSize(180, 270) << QSize(270, 405);
        QTest::addRow("never more than the file") << 2.0 << QSize(800, 1200) << QSize(1200, 1800);
    }

    void decodedAtTheScreensPixelRatio() {
        QFETCH(qreal, ratio);
        QFETCH(QSize, cardSize);
        QFETCH(QSize, imageSize);
        ImageLoaderFixture f;
        auto view = openView(f.url(QStringLiteral("/poster/1200x1800.jpg")), cardSize.width(),
                             cardSize.height(), ratio);
        QTRY_COMPARE(view->status(), Status::Ready);
        QCOMPARE(view->image().size(), imageSize);
    }

    void screensOfTwoRatiosShareOneDownload() {
        // The loader keeps the file, each view decodes its own size: a window moved to a denser
        // screen does not download again, and neither view gets the other's picture.
        ImageLoaderFixture f;
        const QString url = f.url(QStringLiteral("/poster/1200x1800.jpg"));
        auto plain = openView(url, 180, 270, 1.0);
        // Opened before the event loop has run, so the second view asks while the first one's
        // download is still pending.
        auto dense = openView(url, 180, 270, 2.0);
        QTRY_COMPARE(plain->status(), Status::Ready);
        QTRY_COMPARE(dense->status(), Status::Ready);
        QCOMPARE(plain->image().size(), QSize(180, 270));
        QCOMPARE(dense->image().size(), QSize(360, 540));

        plain->setDevicePixelRatio(2.0); // the window moved to the denser screen
        // Waits for the size and not the status, because the view stays Ready with its old picture
        // while the new one is decoded.
        QTRY_COMPARE(plain->image().size(), QSize(360, 540));
        QCOMPARE(plain->status(), Status::Ready);
        QCOMPARE(plain->stateKey(), url + QStringLiteral("_img")); // same layer, no fade
        // Three decodes in all, two of them at the same size, from a single download.
        QCOMPARE(f.server.requests().size(), 1);
    }

    void resizeIsDecodedOnceItSettles() {
        ImageLoaderFixture f;
        auto view = openView(f.url(QStringLiteral("/poster/1200x1800.jpg")), 170, 255, 2.0);
        QTRY_COMPARE(view->status(), Status::Ready);
        // The key identifies the picture's data, so an equal key later means the same picture is
        // still held, not a new decode of the same size.
        const qint64 shown = view->image().cacheKey();
        // Attached only once the first picture is ready, so the signals of the first load are not
        // counted.
        QSignalSpy changes(view.get(), &KavexNetworkImageState::statusChanged);
        // A window being resized: the card grows a pixel at a time.
        for (int width = 171; width <= 174; ++width) {
            view->setCacheWidth(width);
            // Integer division: 171 gives 256, and the last step, 174, gives 261.
            view->setCacheHeight(width * 3 / 2);
        }
        QCOMPARE(view->status(), Status::Ready); // the old picture stays, scaled, meanwhile
        QCOMPARE(view->image().cacheKey(), shown);
        // Only the last size is decoded: 174x261 at ratio 2 is 348x522.
        QTRY_COMPARE(view->image().size(), QSize(348, 522));
        QCOMPARE(view->status(), Status::Ready);
        // Eight setter calls lead to one decode. The signal is sent for the start of that decode
        // too, even though status() stays Ready throughout.
        QCOMPARE(changes.count(), 2); // one decode: pending, then ready
    }

    void emptyUrlShowsTheErrorStateAtOnce() {
        ImageLoaderFixture f;
        auto view = openView(QString());
        // Checked without waiting: with no URL there is nothing to load, so the view must not pass
        // through Loading.
        QCOMPARE(view->status(), Status::Error);
        QCOMPARE(f.server.requests().size(), 0);
    }

    void pictureInMemorySkipsThePlaceholder() {
        ImageLoaderFixture f;
        const QString url = f.url(QStringLiteral("/poster/80x120.png"));
        // Loads the picture once without a view, so that it is in memory before the view asks for
        // it.
        const auto warm = startLoad(url);
        QTRY_VERIFY(warm->done);

        // Built by hand because openView() returns only after componentComplete(), too late to
        // hear the first signal.
        auto view = std::make_unique<KavexNetworkImageState>();
        QStringList keys;
        connect(view.get(), &KavexNetworkImageState::statusChanged, this,
                [&] { keys << view->stateKey(); });
        view->setUrl(url);
        view->componentComplete();
        QTRY_COMPARE(view->status(), Status::Ready);
        // The whole list is compared, so a _loading key before the picture would fail even if it
        // lasted only a moment.
        QCOMPARE(keys, QStringList{url + QStringLiteral("_img")}); // no placeholder first
        QCOMPARE(view->image().size(), QSize(80, 120));
    }

    void newUrlWithdrawsTheQueuedRequest() {
        ImageLoaderFixture f;
        const auto busy = fillDownloadSlots(f);
        // Five requests at the server mean that the download slots are taken, so the view's own
        // request has to wait in the queue, where it can still be withdrawn.
        QTRY_COMPARE(f.server.requests().size(), 5);
        auto view = openView(f.url(QStringLiteral("/poster/8x8.png?card=old")));
        QTRY_COMPARE(ImageLoaderFixture::loader().queuedCount(), 1);

        view->setUrl(f.url(QStringLiteral("/poster/16x16.png?card=new")));
        QCOMPARE(view->status(), Status::Loading);
        QTRY_COMPARE(view->status(), Status::Ready);
        QCOMPARE(view->image().size(), QSize(16, 16));
        // The old URL is looked for only after the slots are free again, when a request left in
        // the queue would have had its chance to go out.
        QTRY_VERIFY(allDone(busy));
        QVERIFY(!f.targets().contains(QStringLiteral("/poster/8x8.png?card=old")));
    }

    void closedViewWithdrawsItsRequest() {
        ImageLoaderFixture f;
        const auto busy = fillDownloadSlots(f);
        QTRY_COMPARE(f.server.requests().size(), 5);
        auto view = openView(f.url(QStringLiteral("/poster/8x8.png?card=closed")));
        QTRY_COMPARE(ImageLoaderFixture::loader().queuedCount(), 1);
        // Destroying the view must take its request out of the queue, as no one is left to show
        // the picture.
        view.reset();

        QTRY_VERIFY(allDone(busy));
        QTRY_COMPARE(ImageLoaderFixture::loader().queuedCount(), 0);
        // Still the five that filled the slots: the closed view's request never went out.
        QCOMPARE(f.server.requests().size(), 5);
    }

    void lateAnswerForAnOldUrlIsDropped() {
        ImageLoaderFixture f;
        // The two pictures differ in size, so a late answer shown by mistake would be seen in the
        // size check.
        auto view = openView(f.url(QStringLiteral("/slow/300/poster/40x40.png")));
        QTRY_COMPARE(f.server.requests().size(), 1); // running: it cannot be withdrawn
        view->setUrl(f.url(QStringLiteral("/poster/20x30.png")));
        QTRY_COMPARE(view->status(), Status::Ready);
        QCOMPARE(view->image().size(), QSize(20, 30));
        QTest::qWait(400); // the old download ends and fills the caches
        QCOMPARE(view->image().size(), QSize(20, 30));
        // Proves that the old download did finish, so the unchanged picture above means its answer
        // was dropped and not merely still on its way.
        QVERIFY(!ImageLoaderFixture::loader()
                     .getFromMemory(f.url(QStringLiteral("/slow/300/poster/40x40.png")))
                     .isEmpty());
    }
};

// Pictures are decoded and compared in memory, so no window system is needed.
QTEST_GUILESS_MAIN(TestNetworkImageState)
#include "tst_network_image_state.moc"
