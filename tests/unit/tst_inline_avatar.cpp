// Profile pictures carried in the account data as "data:" URLs: only readable Base64 reaches the
// decoder, within the same limits as downloaded pictures, decoded at the size of their use.

#include "picture_fixtures.h"
#include "presentation/components/avatar/inline_image_provider.h"
#include "presentation/components/avatar/user_avatar_rules.h"

#include <QTest>

using namespace kavex;
using namespace kavex::test;

namespace {

// The largest picture file taken from anywhere.
constexpr qsizetype kPictureLimit = 20 * 1024 * 1024;

QString dataUrl(const QByteArray &bytes) {
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

} // namespace

class TestInlineAvatar : public QObject {
    Q_OBJECT

private slots:
    void decodedWithinLimits_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("request");
        QTest::addColumn<QSize>("size"); // 0 x 0: no picture
        QTest::addColumn<bool>("hasSource");

        QTest::addRow("own size") << pngBytes(QSize(64, 48)) << QSize() << QSize(64, 48) << true;
        QTest::addRow("covering the avatar's box")
            << pngBytes(QSize(1000, 500)) << QSize(120, 120) << QSize(240, 120) << true;
        QTest::addRow("JPEG scaled while decoding")
            << jpegBytes(QSize(1200, 1200)) << QSize(100, 100) << QSize(100, 100) << true;
        // A picture file past the download limit (a small PNG padded with bytes its reader
        // ignores) is not even given a source.
        QTest::addRow("file over 20 MiB") << pngBytes(QSize(8, 8)) + QByteArray(kPictureLimit, 0)
                                          << QSize(120, 120) << QSize(0, 0) << false;
        QTest::addRow("file of 20 MiB")
            << pngBytes(QSize(8, 8)) + QByteArray(kPictureLimit - 200, 0) << QSize(120, 120)
            << QSize(8, 8) << true;
        // 5000 x 5000 pixels would take 100 MB decoded: refused from its header, however small
        // the box and the file are.
        QTest::addRow("declared size over 64 MB decoded")
            << jpegBytes(QSize(5000, 5000)) << QSize(120, 120) << QSize(0, 0) << true;
        QTest::addRow("no picture")
            << QByteArray("not a picture") << QSize() << QSize(0, 0) << true;
    }

    void decodedWithinLimits() {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, request);
        QFETCH(QSize, size);
        QFETCH(bool, hasSource);
        const QUrl source = UserAvatarRules::inlinePictureSource(dataUrl(bytes));
        QCOMPARE(!source.isEmpty(), hasSource);

        // The provider checks again whatever id reaches it.
        InlineImageProvider provider;
        QSize reported(-1, -1);
        const QImage image =
            provider.requestImage(QString::fromLatin1(bytes.toBase64()), &reported, request);
        QCOMPARE(image.size(), size);
        QCOMPARE(reported, image.size());
    }

    void onlyStrictBase64GetsASource_data() {
        QTest::addColumn<QString>("photoUrl");
        QTest::addRow("stray character") << "data:image/png;base64,iVBO*Rw0KGgo=";
        QTest::addRow("no comma") << "data:image/png;base64";
        QTest::addRow("empty") << "data:image/png;base64,";
        QTest::addRow("network photo") << "https://cdn.example/a.png";
    }

    void onlyStrictBase64GetsASource() {
        QFETCH(QString, photoUrl);
        QVERIFY(UserAvatarRules::inlinePictureSource(photoUrl).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestInlineAvatar)
#include "tst_inline_avatar.moc"
