// What a picture view asks of the loader and shows: the state for each moment, the decode size,
// and the withdrawal of its request when its URL changes or it goes away.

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

std::unique_ptr<KavexNetworkImageState> openView(const QString &url, int cacheWidth = 0,
                                                 int cacheHeight = 0) {
    auto view = std::make_unique<KavexNetworkImageState>();
    view->classBegin();
    view->setUrl(url);
    view->setCacheWidth(cacheWidth);
    view->setCacheHeight(cacheHeight);
    view->componentComplete();
    return view;
}

} // namespace

class TestNetworkImageState : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void showsWhatArrives_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QSize>("imageSize");
        QTest::addRow("poster at card size")
            << "/poster/1200x1800.jpg" << int(Status::Ready) << QSize(360, 540);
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
        auto view = openView(url, 360, 540);
        QCOMPARE(view->status(), Status::Loading);
        QCOMPARE(view->stateKey(), url + QStringLiteral("_loading"));
        QTRY_COMPARE(int(view->status()), status);
        QCOMPARE(view->image().size(), imageSize);
        QCOMPARE(view->stateKey(),
                 url + (status == Status::Ready ? QStringLiteral("_img") : QStringLiteral("_err")));
        QVERIFY(!view->isLoading());
    }

    void emptyUrlShowsTheErrorStateAtOnce() {
        ImageLoaderFixture f;
        auto view = openView(QString());
        QCOMPARE(view->status(), Status::Error);
        QCOMPARE(f.server.requests().size(), 0);
    }

    void pictureInMemorySkipsThePlaceholder() {
        ImageLoaderFixture f;
        const QString url = f.url(QStringLiteral("/poster/80x120.png"));
        const auto warm = startLoad(url);
        QTRY_VERIFY(warm->done);

        auto view = std::make_unique<KavexNetworkImageState>();
        QStringList keys;
        connect(view.get(), &KavexNetworkImageState::statusChanged, this,
                [&] { keys << view->stateKey(); });
        view->setUrl(url);
        view->componentComplete();
        QTRY_COMPARE(view->status(), Status::Ready);
        QCOMPARE(keys, QStringList{url + QStringLiteral("_img")}); // no placeholder first
        QCOMPARE(view->image().size(), QSize(80, 120));
    }

    void newUrlWithdrawsTheQueuedRequest() {
        ImageLoaderFixture f;
        const auto busy = fillDownloadSlots(f);
        QTRY_COMPARE(f.server.requests().size(), 5);
        auto view = openView(f.url(QStringLiteral("/poster/8x8.png?card=old")));
        QTRY_COMPARE(ImageLoaderFixture::loader().queuedCount(), 1);

        view->setUrl(f.url(QStringLiteral("/poster/16x16.png?card=new")));
        QCOMPARE(view->status(), Status::Loading);
        QTRY_COMPARE(view->status(), Status::Ready);
        QCOMPARE(view->image().size(), QSize(16, 16));
        QTRY_VERIFY(allDone(busy));
        QVERIFY(!f.targets().contains(QStringLiteral("/poster/8x8.png?card=old")));
    }

    void closedViewWithdrawsItsRequest() {
        ImageLoaderFixture f;
        const auto busy = fillDownloadSlots(f);
        QTRY_COMPARE(f.server.requests().size(), 5);
        auto view = openView(f.url(QStringLiteral("/poster/8x8.png?card=closed")));
        QTRY_COMPARE(ImageLoaderFixture::loader().queuedCount(), 1);
        view.reset();

        QTRY_VERIFY(allDone(busy));
        QTRY_COMPARE(ImageLoaderFixture::loader().queuedCount(), 0);
        QCOMPARE(f.server.requests().size(), 5);
    }

    void lateAnswerForAnOldUrlIsDropped() {
        ImageLoaderFixture f;
        auto view = openView(f.url(QStringLiteral("/slow/300/poster/40x40.png")));
        QTRY_COMPARE(f.server.requests().size(), 1); // running: it cannot be withdrawn
        view->setUrl(f.url(QStringLiteral("/poster/20x30.png")));
        QTRY_COMPARE(view->status(), Status::Ready);
        QCOMPARE(view->image().size(), QSize(20, 30));
        QTest::qWait(400); // the old download ends and fills the caches
        QCOMPARE(view->image().size(), QSize(20, 30));
        QVERIFY(!ImageLoaderFixture::loader()
                     .getFromMemory(f.url(QStringLiteral("/slow/300/poster/40x40.png")))
                     .isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNetworkImageState)
#include "tst_network_image_state.moc"
