// Where the video lands in the framebuffer: the item's rectangle through the scene's matrices,
// in whole pixels counted from the bottom, and whether libmpv can draw it in place.
#include "player/video_placement.h"

#include <QTest>

using namespace kavex;

namespace {

// The scene's projection for a window of `size` logical pixels: y grows downwards in the scene
// and upwards in OpenGL's framebuffer.
QMatrix4x4 sceneProjection(QSizeF size) {
    QMatrix4x4 projection;
    projection.ortho(0, float(size.width()), float(size.height()), 0, 1, -1);
    return projection;
}

} // namespace

class TestVideoPlacement : public QObject {
    Q_OBJECT

private slots:
    void placesTheItemInPixelsFromTheBottom_data() {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QRectF>("item");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QRect>("pixels");
        QTest::addColumn<bool>("atOrigin");

        const QSizeF window(1280, 800);
        QTest::newRow("filling the window")
            << window << 1.0 << QRectF(0, 0, 1280, 800) << 1.0 << QRect(0, 0, 1280, 800) << true;
        QTest::newRow("under the title bar")
            << window << 1.0 << QRectF(0, 38, 1280, 762) << 1.0 << QRect(0, 0, 1280, 762) << true;
        QTest::newRow("under the title bar, twice the density")
            << window << 2.0 << QRectF(0, 38, 1280, 762) << 1.0 << QRect(0, 0, 2560, 1524) << true;
        QTest::newRow("fractional density")
            << window << 1.5 << QRectF(0, 38, 1280, 762) << 1.0 << QRect(0, 0, 1920, 1143) << true;
        // Half a pixel off the corner still starts at the corner.
        QTest::newRow("a fraction off the corner")
            << window << 1.0 << QRectF(0.3, 38.2, 1280, 761.8) << 1.0 << QRect(0, 0, 1280, 762)
            << true;
        QTest::newRow("page sliding out to the right")
            << window << 1.0 << QRectF(400, 38, 1280, 762) << 1.0 << QRect(400, 0, 1280, 762)
            << false;
        QTest::newRow("page sliding in from the left")
            << window << 1.0 << QRectF(-300, 0, 1280, 800) << 1.0 << QRect(-300, 0, 1280, 800)
            << false;
        QTest::newRow("top half of the window")
            << window << 1.0 << QRectF(0, 0, 1280, 400) << 1.0 << QRect(0, 400, 1280, 400) << false;
        QTest::newRow("scaled to half in the middle")
            << window << 1.0 << QRectF(320, 200, 1280, 800) << 0.5 << QRect(320, 200, 640, 400)
            << false;
        QTest::newRow("no size") << window << 1.0 << QRectF(0, 0, 0, 800) << 1.0 << QRect()
                                 << false;
    }
    void placesTheItemInPixelsFromTheBottom() {
        QFETCH(QSizeF, window);
        QFETCH(qreal, ratio);
        QFETCH(QRectF, item);
        QFETCH(qreal, scale);
        QFETCH(QRect, pixels);
        QFETCH(bool, atOrigin);

        QMatrix4x4 modelView;
        modelView.translate(float(item.x()), float(item.y()));
        modelView.scale(float(scale));
        const QRect viewport(0, 0, qRound(window.width() * ratio), qRound(window.height() * ratio));
        const VideoPlacement placement =
            placeVideo(item.size(), modelView, sceneProjection(window), viewport);
        if (pixels.isEmpty()) {
            QVERIFY(placement.isEmpty());
            return;
        }
        QCOMPARE(placement.pixels, pixels);
        QCOMPARE(placement.startsAtOrigin(), atOrigin);
    }

    // The same placement on every frame of a still picture, and a one-pixel move is one pixel.
    void roundingIsStable() {
        const QSizeF window(1280, 800);
        QMatrix4x4 modelView;
        modelView.translate(0.3f, 38.2f);
        const QRect viewport(0, 0, 1600, 1000);
        const VideoPlacement first =
            placeVideo({1280, 762}, modelView, sceneProjection(window), viewport);
        const VideoPlacement again =
            placeVideo({1280, 762}, modelView, sceneProjection(window), viewport);
        QCOMPARE(first.pixels, again.pixels);
        modelView.translate(0.8f, 0);
        const VideoPlacement moved =
            placeVideo({1280, 762}, modelView, sceneProjection(window), viewport);
        QCOMPARE(moved.pixels.x(), first.pixels.x() + 1);
        QCOMPARE(moved.pixels.size(), first.pixels.size());
    }
};

QTEST_GUILESS_MAIN(TestVideoPlacement)
#include "tst_video_placement.moc"
