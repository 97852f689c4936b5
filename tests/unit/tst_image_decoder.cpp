// Pictures are decoded at the size of their use in physical pixels, never larger than needed,
// refused when their declared size would take too much memory, and placed in their box by fit and
// alignment.

#include "picture_fixtures.h"
#include "presentation/components/images/image_decoder.h"
#include "presentation/components/images/picture_item.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTest>

using namespace kavex;
using namespace kavex::test;

using Outcome = DecodedPicture::Outcome;
// Makes the enum usable as a column type in the tables below. The macro specialises a Qt template,
// so it has to stand at global scope and before the first use of the type.
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(PictureItem::Fit)

class TestImageDecoder : public QObject {
    Q_OBJECT

private slots:
    // The expected sizes follow one rule: take the larger of the two factors request / source, so
    // the picture covers the box, cap it at 1 and keep the proportions. A side of 0 is free and
    // takes no part.
    void decodeSize_data() {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("request");
        QTest::addColumn<QSize>("expected");
        QTest::addRow("poster card") << QSize(1000, 1500) << QSize(360, 540) << QSize(360, 540);
        QTest::addRow("billboard, height free")
            << QSize(3840, 1600) << QSize(1920, 0) << QSize(1920, 800);
        // 1920 / 800 would be a factor of 2.4; the cap at 1 keeps the source size.
        QTest::addRow("never upscaled") << QSize(800, 450) << QSize(1920, 0) << QSize(800, 450);
        // The factors are 0.12 for the width and 0.24 for the height. The larger one gives 240 x
        // 120, which fills the square and leaves the sides to be cropped when drawn.
        QTest::addRow("landscape photo in a square avatar")
            << QSize(1000, 500) << QSize(120, 120) << QSize(240, 120);
        QTest::addRow("tall picture in a wide box")
            << QSize(600, 1200) << QSize(500, 281) << QSize(500, 1000);
        QTest::addRow("height only") << QSize(400, 200) << QSize(0, 100) << QSize(200, 100);
        // A default QSize is -1 x -1, so negative sides must count as not asked for, just like 0.
        QTest::addRow("nothing asked: own size") << QSize(640, 360) << QSize() << QSize(640, 360);
        // The height would be 2 x 100 / 4000 = 0.05 and round to 0, which makes an empty picture,
        // so each side is held at 1 or more.
        QTest::addRow("sliver keeps a pixel") << QSize(4000, 2) << QSize(100, 0) << QSize(100, 1);
    }

    void decodeSize() {
        QFETCH(QSize, source);
        QFETCH(QSize, request);
        QFETCH(QSize, expected);
        QCOMPARE(decodeSizeFor(source, request), expected);
    }

    // What a view of a logical size asks the decoder for on a screen of a pixel ratio.
    void decodeRequest_data() {
        QTest::addColumn<QSize>("logical");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("expected");
        QTest::addRow("poster card, ratio 1") << QSize(170, 255) << 1.0 << QSize(170, 255);
        QTest::addRow("poster card, ratio 2: its physical size")
            << QSize(170, 255) << 2.0 << QSize(340, 510);
        QTest::addRow("ratio 1.25, halves rounded up")
            << QSize(170, 255) << 1.25 << QSize(213, 319);
        // 1.1 has no exact binary form, so the product may be a hair off 352. It must not turn
        // into a request for 353.
        QTest::addRow("rounding error costs no pixel") << QSize(320, 0) << 1.1 << QSize(352, 0);
        QTest::addRow("free height stays free") << QSize(1280, 0) << 2.0 << QSize(2560, 0);
        // The invalid size becomes 0 x 0 rather than being multiplied to -2 x -2.
        QTest::addRow("nothing asked") << QSize() << 2.0 << QSize(0, 0);
        // Multiplying by 0 would give 0 x 0, which decodeSizeFor reads as nothing asked, and the
        // picture would be decoded at its full size.
        QTest::addRow("no ratio yet counts as 1") << QSize(170, 255) << 0.0 << QSize(170, 255);
        // Comparisons with NaN are false, so a check such as ratio <= 0 alone would let it
        // through.
        QTest::addRow("ratio not a number counts as 1")
            << QSize(170, 255) << qQNaN() << QSize(170, 255);
    }

    void decodeRequest() {
        QFETCH(QSize, logical);
        QFETCH(qreal, ratio);
        QFETCH(QSize, expected);
        QCOMPARE(decodeRequestFor(logical, ratio), expected);
    }

    void decodes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("request");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QSize>("size");
        QTest::addRow("JPEG poster at card size") << jpegBytes(QSize(1200, 1800)) << QSize(360, 540)
                                                  << Outcome::Decoded << QSize(360, 540);
        QTest::addRow("PNG banner, height free")
            << pngBytes(QSize(1000, 400)) << QSize(500, 0) << Outcome::Decoded << QSize(500, 200);
        QTest::addRow("bytes that are no picture")
            << QByteArray("<html>not found</html>") << QSize(360, 540) << Outcome::Undecodable
            << QSize(0, 0);
        QTest::addRow("truncated JPEG") << jpegBytes(QSize(300, 300)).left(40) << QSize(100, 100)
                                        << Outcome::Undecodable << QSize(0, 0);
        // A header that promises 9000 x 9000 pixels (324 MB decoded) and little else.
        QTest::addRow("declared size over 64 MB")
            << QByteArray("P6\n9000 9000\n255\n") + QByteArray(64, '\x7f') << QSize(360, 540)
            << Outcome::TooLarge << QSize(0, 0);
        // At 4 bytes a pixel, 4096 x 4096 takes 67,108,864 bytes, exactly 64 MiB, so the limit
        // itself still passes. The pixel data is complete here because this picture really has to
        // be decoded.
        QTest::addRow("just under the limit, decoded small")
            << QByteArray("P5\n4096 4096\n255\n") + QByteArray(4096 * 4096, '\x40') << QSize(64, 64)
            << Outcome::Decoded << QSize(64, 64);
    }

    void decodes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, request);
        QFETCH(Outcome, outcome);
        QFETCH(QSize, size);
        const DecodedPicture decoded = decodePicture(bytes, request);
        QCOMPARE(decoded.outcome, outcome);
        // A null QImage has the size 0 x 0, which is why the refused rows expect that size.
        QCOMPARE(decoded.image.size(), size);
        // A null image has no valid format, so the format is checked only where a picture came
        // out.
        if (!decoded.image.isNull())
            QVERIFY(decoded.image.format() == QImage::Format_RGB32 ||
                    decoded.image.format() == QImage::Format_ARGB32_Premultiplied);
    }

    void exifRotationIsHonoured() {
        // Stored 300 x 200 with "rotate 90" orientation: shown 200 x 300, decoded for a box of
        // 100 x 150 in display orientation.
        QImage stored(300, 200, QImage::Format_RGB32);
        stored.fill(Qt::green);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        // The rotation is stored as an orientation mark beside the pixels, which stay 300 x 200.
        writer.setTransformation(QImageIOHandler::TransformationRotate90);
        QVERIFY(writer.write(stored));
        const DecodedPicture decoded = decodePicture(bytes, QSize(100, 150));
        QCOMPARE(decoded.outcome, Outcome::Decoded);
        // The box has to be turned to 150 x 100 before it is compared with the stored 300 x 200:
        // factor 0.5, then rotated to 100 x 150. With the box left unturned the factor would be
        // 0.75 and the result 150 x 225.
        QCOMPARE(decoded.image.size(), QSize(100, 150));
    }

    void placement_data() {
        // The target is in the coordinates of the box and the source in those of the picture.
        // Cover fills the box and cuts the source; Contain keeps the whole source and shrinks the
        // target.
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<PictureItem::Fit>("fit");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QRectF>("target");
        QTest::addColumn<QRectF>("source");
        // Box 200 x 100 throughout.
        QTest::addRow("cover, centred: middle band of a square")
            << QSizeF(400, 400) << PictureItem::Cover << int(Qt::AlignCenter)
            << QRectF(0, 0, 200, 100) << QRectF(0, 100, 400, 200);
        // The factor is the larger of 200 / 400 and 100 / 400, so a band of 400 x 200 is visible.
        // Centred it starts at (400 - 200) / 2 = 100, aligned to the top at 0.
        QTest::addRow("cover, top centre: top band")
            << QSizeF(400, 400) << PictureItem::Cover << int(Qt::AlignTop | Qt::AlignHCenter)
            << QRectF(0, 0, 200, 100) << QRectF(0, 0, 400, 200);
        QTest::addRow("cover, tall box crop on the sides")
            << QSizeF(400, 100) << PictureItem::Cover << int(Qt::AlignCenter)
            << QRectF(0, 0, 200, 100) << QRectF(100, 0, 200, 100);
        // The smaller of the factors 2 and 1 applies, so the picture stays 100 x 100 and (200 -
        // 100) / 2 = 50 is left on either side.
        QTest::addRow("contain, centred")
            << QSizeF(100, 100) << PictureItem::Contain << int(Qt::AlignCenter)
            << QRectF(50, 0, 100, 100) << QRectF(0, 0, 100, 100);
        QTest::addRow("contain, right")
            << QSizeF(100, 100) << PictureItem::Contain << int(Qt::AlignRight | Qt::AlignVCenter)
            << QRectF(100, 0, 100, 100) << QRectF(0, 0, 100, 100);
        // Both rectangles are whole, so the proportions are lost and no space is left for the
        // alignment to share out.
        QTest::addRow("stretch") << QSizeF(30, 70) << PictureItem::Stretch << int(Qt::AlignCenter)
                                 << QRectF(0, 0, 200, 100) << QRectF(0, 0, 30, 70);
    }

    void placement() {
        QFETCH(QSizeF, picture);
        QFETCH(PictureItem::Fit, fit);
        QFETCH(int, alignment);
        QFETCH(QRectF, target);
        QFETCH(QRectF, source);
        const auto placed =
            PictureItem::place(picture, QSizeF(200, 100), fit, Qt::Alignment(alignment));
        QCOMPARE(placed.target, target);
        QCOMPARE(placed.source, source);
    }
};

// QImage and its readers work without a GUI application, so a core application is enough; QPixmap
// would need more.
QTEST_GUILESS_MAIN(TestImageDecoder)
#include "tst_image_decoder.moc"
