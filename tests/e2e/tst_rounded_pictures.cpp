// Pictures with rounded corners drawn by the OpenGL scene graph under Xvfb: each picture of a
// row is cut to its own rounded rectangle, whether the scene graph draws it alone or merges it
// into a batch with its neighbours (where vertex positions no longer are the item's own), and a
// picture cropped to cover its box is rounded at the box's corners, not the picture's.
#include "presentation/components/images/picture_item.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

using kavex::PictureItem;

namespace {

constexpr int kSide = 100;
constexpr int kRadius = 20;
constexpr int kGap = 10;

QImage solid(QSize size, QColor color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

bool isPicture(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool isBackground(QRgb pixel) {
    return qRed(pixel) < 40 && qGreen(pixel) < 40 && qBlue(pixel) < 40;
}

} // namespace

class RoundedPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL); }

    void eachPictureIsCutAtItsOwnCorners_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QSize>("pictureSize");
        QTest::newRow("one picture") << 1 << QSize(kSide, kSide);
        QTest::newRow("a row of four, batched together") << 4 << QSize(kSide, kSide);
        QTest::newRow("wider pictures cropped to cover the box") << 3 << QSize(3 * kSide, kSide);
    }

    void eachPictureIsCutAtItsOwnCorners() {
        QFETCH(int, count);
        QFETCH(QSize, pictureSize);

        QQuickView view;
        view.setColor(Qt::black);
        view.resize(count * (kSide + kGap) + kGap, kSide + 2 * kGap);
        for (int i = 0; i < count; ++i) {
            auto *picture = new PictureItem(view.contentItem());
            picture->setPosition(QPointF(kGap + i * (kSide + kGap), kGap));
            picture->setSize(QSizeF(kSide, kSide));
            picture->setRadius(kRadius);
            picture->setImage(solid(pictureSize, Qt::red));
        }
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);

        const QImage shot = view.grabWindow();
        const qreal ratio = shot.devicePixelRatio();
        const auto at = [&](qreal x, qreal y) { return (QPointF(x, y) * ratio).toPoint(); };
        for (int i = 0; i < count; ++i) {
            const qreal left = kGap + i * (kSide + kGap);
            const qreal top = kGap;
            const QString which = QStringLiteral("picture %1").arg(i);
            // The middle and the middle of each edge are drawn.
            for (const QPointF inside :
                 {QPointF(kSide / 2, kSide / 2), QPointF(kSide / 2, 2), QPointF(2, kSide / 2),
                  QPointF(kSide - 3, kSide / 2), QPointF(kSide / 2, kSide - 3)}) {
                QVERIFY2(isPicture(shot.pixel(at(left + inside.x(), top + inside.y()))),
                         qPrintable(which));
            }
            // The very corners are cut away, and the corner's curve runs where the radius says.
            for (const QPointF corner : {QPointF(1, 1), QPointF(kSide - 2, 1),
                                         QPointF(1, kSide - 2), QPointF(kSide - 2, kSide - 2)}) {
                QVERIFY2(isBackground(shot.pixel(at(left + corner.x(), top + corner.y()))),
                         qPrintable(which));
            }
            QVERIFY2(isPicture(shot.pixel(at(left + kRadius, top + kRadius))), qPrintable(which));
        }
    }
};

QTEST_MAIN(RoundedPicturesTest)
#include "tst_rounded_pictures.moc"
