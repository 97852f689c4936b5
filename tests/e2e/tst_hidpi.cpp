// The real kavex program on a screen of twice the pixel density (QT_SCALE_FACTOR=2 under Xvfb),
// against the demo service: the layout is the one of a plain screen in logical pixels, a poster
// is as sharp as its file allows on the denser screen, not a picture decoded for the logical size
// and stretched, and the video is drawn at the physical size. The screenshots stay in
// build/test-output for a person to look at.
#include "app_process.h"
#include "demo_service_process.h"
#include "service_calls.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <cmath>

using namespace kavex::test;

namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 1000; // tall enough for the first shelf's posters

QRectF rectOf(const QJsonObject &found) {
    return QRectF(found.value("x").toDouble(), found.value("y").toDouble(),
                  found.value("width").toDouble(), found.value("height").toDouble());
}

QRect scaled(const QRectF &logical, qreal ratio) {
    return QRectF(logical.topLeft() * ratio, logical.size() * ratio).toAlignedRect();
}

int luma(QRgb pixel) {
    return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
}

// Fine detail of `area`: the mean square of the differences in brightness between neighbouring
// pixels. An edge drawn across one pixel counts twice as much as the same edge spread over two,
// as it is in a picture stretched to twice its size; smooth gradients count for almost nothing.
double detail(const QImage &image, const QRect &area) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRect r = area.intersected(rgb.rect().adjusted(0, 0, -1, -1));
    double sum = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        const auto *next = reinterpret_cast<const QRgb *>(rgb.constScanLine(y + 1));
        for (int x = r.left(); x <= r.right(); ++x) {
            const int across = luma(line[x + 1]) - luma(line[x]);
            const int down = luma(next[x]) - luma(line[x]);
            sum += across * across + down * down;
        }
    }
    return r.isEmpty() ? 0 : sum / (r.width() * r.height());
}

// `picture` made to cover a box of `box` pixels and cropped to it around its centre, as a card
// shows its poster.
QImage cover(const QImage &picture, QSize box) {
    const QImage filled =
        picture.scaled(box, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return filled.copy((filled.width() - box.width()) / 2, (filled.height() - box.height()) / 2,
                       box.width(), box.height());
}

QImage decodeFile(const QByteArray &bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.read();
}

// The part of a poster to measure, as a share of the card: the title the demo writes on its
// pictures, below the badges and the gloss and above the shade and the card's own texts.
QRect measuredPart(QSize card) {
    return QRect(int(card.width() * 0.1), int(card.height() * 0.2), int(card.width() * 0.8),
                 int(card.height() * 0.3));
}

} // namespace

class TestHiDpi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
        m_serviceUrl = m_service.url();
    }

    void cleanupTestCase() { m_service.stop(); }

    // Decoded for the physical pixels: the poster on screen has about the detail of its file
    // scaled straight to the card's physical size, clearly more than the same file decoded for
    // the card's logical size and stretched to twice that.
    void postersAreAsSharpAsTheScreen() {
        AppProcess app(environment(2));
        QVERIFY(openHome(app));

        const QJsonObject poster = app.find("posterImage", "url");
        const QRectF logical = rectOf(poster);
        QVERIFY2(QRectF(0, 0, kWindowWidth, kWindowHeight).contains(logical),
                 qPrintable(QStringLiteral("the first poster is at (%1, %2, %3 x %4)")
                                .arg(logical.x())
                                .arg(logical.y())
                                .arg(logical.width())
                                .arg(logical.height())));
        QVERIFY(QTest::qWaitFor(
            [&] { return app.valueOf("posterImage", "shownKey").toString().endsWith("_img"); },
            15000));
        QTest::qWait(600); // the poster's fade-in
        const QImage home = app.grab("hidpi_home.png");
        QCOMPARE(home.size(), QSize(2 * kWindowWidth, 2 * kWindowHeight));

        const QByteArray file = ServiceCalls(QString()).get(poster.value("value").toString());
        const QImage original = decodeFile(file);
        QVERIFY2(!original.isNull(), "the poster's file is a picture");
        const QRect onScreen = scaled(logical, 2);
        const QImage shown = home.copy(onScreen);
        const QImage sharp = cover(original, onScreen.size());
        const QImage stretched = cover(cover(original, logical.size().toSize()), onScreen.size());
        const QRect part = measuredPart(onScreen.size());
        const double shownDetail = detail(shown, part);
        const double sharpDetail = detail(sharp, part);
        const double stretchedDetail = detail(stretched, part);
        qInfo("poster %dx%d on screen, file %dx%d: detail %.2f (file at physical size %.2f, "
              "decoded for logical size and stretched %.2f)",
              onScreen.width(), onScreen.height(), original.width(), original.height(), shownDetail,
              sharpDetail, stretchedDetail);
        QVERIFY2(sharpDetail > 1.3 * stretchedDetail, "the measured part has fine detail");
        QVERIFY2(shownDetail > (sharpDetail + stretchedDetail) / 2,
                 qPrintable(QStringLiteral("the poster is blurred: detail %1, sharp %2, "
                                           "stretched %3")
                                .arg(shownDetail)
                                .arg(sharpDetail)
                                .arg(stretchedDetail)));

        // The title's page from that poster, for a person to look at.
        QVERIFY(app.click("posterImage"));
        QVERIFY(app.waitForItem("detailScreen"));
        QVERIFY(app.waitForPagesSettled());
        QTest::qWait(1200);
        QCOMPARE(app.grab("hidpi_detail.png").size(), QSize(2 * kWindowWidth, 2 * kWindowHeight));

        app.command({{"cmd", "close"}});
        QVERIFY(app.waitForExit());
        QCOMPARE(app.process().exitCode(), 0);
    }

    // libmpv draws the video's physical pixels straight into the window, not its logical ones.
    void videoIsDrawnAtThePhysicalSize() {
        ServiceCalls service(m_serviceUrl, m_service.demoToken());
        QCOMPARE(service.addMovieToHistory("p_lucia", "kavex:stream/m05/720p/1", 5000), 200);
        QProcessEnvironment env = environment(2);
        env.insert("QT_LOGGING_RULES", "kavex.player.debug=true");
        AppProcess app(env);
        QVERIFY2(app.startSignedIn(m_service.demoToken()), qPrintable(app.output()));
        QVERIFY2(app.resumeFromContinueWatching(), qPrintable(app.output().right(2000)));
        // The surface can draw from the page's first frame; the picture comes once the stream
        // plays, which a loaded machine can take a while to reach.
        QVERIFY(QTest::qWaitFor([&] { return app.valueOf("videoSurface", "rendering").toBool(); },
                                10000));
        const QSize logical = rectOf(app.find("videoSurface")).size().toSize();
        const QString expected = QStringLiteral("video drawn at %1x%2 into the window")
                                     .arg(2 * logical.width())
                                     .arg(2 * logical.height());
        QVERIFY2(
            QTest::qWaitFor([&] { return app.output().contains(expected); }, 15000),
            qPrintable(expected + QStringLiteral(" not in the log:\n") + app.output().right(2000)));
        QTest::qWait(1500);
        app.grab("hidpi_player.png");

        app.key(Qt::Key_Escape);
        QVERIFY(app.waitForItem("playerScreen", false));
        app.command({{"cmd", "close"}});
        QVERIFY(app.waitForExit());
    }

    // The same window at either density places every item at the same logical place.
    void layoutIsTheSameInLogicalPixels() {
        const QStringList items{"homeScreen", "navTabPill", "homeSignInButton", "homeTop10Shelf",
                                "posterImage"};
        QList<QRectF> plain;
        QList<QRectF> dense;
        for (const int factor : {1, 2}) {
            AppProcess app(environment(factor));
            QVERIFY(openHome(app));
            for (const QString &item : items) {
                const QJsonObject found = app.find(item);
                QVERIFY2(found.value("found").toBool(), qPrintable(item));
                (factor == 1 ? plain : dense).append(rectOf(found));
            }
            app.command({{"cmd", "close"}});
            QVERIFY(app.waitForExit());
        }
        for (qsizetype i = 0; i < items.size(); ++i) {
            const QRectF a = plain.at(i);
            const QRectF b = dense.at(i);
            // Half a logical pixel: a layout may round to whole physical pixels.
            const bool same = std::abs(a.x() - b.x()) <= 0.5 && std::abs(a.y() - b.y()) <= 0.5 &&
                              std::abs(a.width() - b.width()) <= 0.5 &&
                              std::abs(a.height() - b.height()) <= 0.5;
            QVERIFY2(same, qPrintable(QStringLiteral("%1: (%2, %3, %4 x %5) at ratio 1, (%6, %7, "
                                                     "%8 x %9) at ratio 2")
                                          .arg(items.at(i))
                                          .arg(a.x())
                                          .arg(a.y())
                                          .arg(a.width())
                                          .arg(a.height())
                                          .arg(b.x())
                                          .arg(b.y())
                                          .arg(b.width())
                                          .arg(b.height())));
        }
    }

private:
    QProcessEnvironment environment(int factor) const {
        QProcessEnvironment env = AppProcess::environmentFor(m_serviceUrl);
        env.insert("QT_SCALE_FACTOR", QString::number(factor));
        return env;
    }

    // A new user's home in a 1280 x 1000 window, its first shelf drawn.
    static bool openHome(AppProcess &app) {
        if (!app.start()) {
            qWarning().noquote() << app.output();
            return false;
        }
        app.command({{"cmd", "resize"}, {"width", kWindowWidth}, {"height", kWindowHeight}});
        const bool ready = QTest::qWaitFor(
            [&] { return app.valueOf("homeScreen", "firstRowReady").toBool(); }, 20000);
        if (!ready)
            return false;
        QTest::qWait(800); // the shelves settle at the new size
        return true;
    }

    DemoServiceProcess m_service;
    QString m_serviceUrl;
};

QTEST_GUILESS_MAIN(TestHiDpi)
#include "tst_hidpi.moc"
