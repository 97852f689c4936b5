// The shared views in a real OpenGL window under Xvfb: the shimmer's shader as drawn, and a
// screenshot of the component gallery for a person to look at.
#include "core/config/app_config.h"
#include "platform/plugin_registry.h"
#include "qml_engine_setup.h"

#include <QImage>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>
#include <QStandardPaths>
#include <QTest>

using namespace kavex;

namespace {

// Where the brightest line of a 400 × 100 shimmer crosses row y, for sweep position v.
double highlightX(double v, double y) {
    const double w = 400, h = 100;
    return (v * (4 * w * w + 0.16 * h * h) - (y - 0.3 * h) * 0.4 * h) / (2 * w) - 0.5 * w;
}

bool near(const QColor &actual, QRgb expected, int tolerance) {
    const QColor e(expected);
    return qAbs(actual.red() - e.red()) <= tolerance &&
           qAbs(actual.green() - e.green()) <= tolerance &&
           qAbs(actual.blue() - e.blue()) <= tolerance;
}

QString describe(const QColor &c) {
    return c.name();
}

bool load(QQuickView &view, const char *galleryFile) {
    view.setSource(QUrl::fromLocalFile(QStringLiteral(KAVEX_SOURCE_DIR "/tests/e2e/gallery/") +
                                       QLatin1String(galleryFile)));
    for (const QQmlError &error : view.errors())
        qWarning().noquote() << error.toString();
    return view.status() == QQuickView::Ready;
}

} // namespace

class TestComponentGallery : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    }

    void sweepRecoloursOnlyWhatTheChildDrew_data() {
        QTest::addColumn<double>("progress");
        QTest::newRow("start") << 0.25;
        QTest::newRow("middle") << 0.5;
        QTest::newRow("end") << 0.75;
    }

    void sweepRecoloursOnlyWhatTheChildDrew() {
        QFETCH(double, progress);
        QQuickView view;
        PluginRegistry registry(loadAppConfig(QString(), QProcessEnvironment()), {});
        setUpQmlEngine(*view.engine(), registry);
        view.setInitialProperties({{QStringLiteral("progress"), progress}});
        QVERIFY(load(view, "ShimmerProbe.qml"));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTest::qWait(100);
        const QImage shot = view.grabWindow();
        QCOMPARE(shot.size(), QSize(400, 120));

        // The brightest pixel of the bar's row lies on the band's line and has the highlight
        // colour.
        const int row = 25;
        int brightestX = 0;
        for (int x = 0; x < 400; ++x) {
            if (shot.pixelColor(x, row).lightness() > shot.pixelColor(brightestX, row).lightness())
                brightestX = x;
        }
        QVERIFY2(qAbs(brightestX - highlightX(progress, row)) <= 3,
                 qPrintable(QStringLiteral("brightest at %1, expected %2")
                                .arg(brightestX)
                                .arg(highlightX(progress, row))));
        QVERIFY2(near(shot.pixelColor(brightestX, row), 0x282832, 3),
                 qPrintable(describe(shot.pixelColor(brightestX, row))));

        // Away from the band the bar takes the base colour, not its own white.
        const int farX = highlightX(progress, row) < 200 ? 398 : 1;
        QVERIFY2(near(shot.pixelColor(farX, row), 0x141418, 2),
                 qPrintable(describe(shot.pixelColor(farX, row))));

        // Where the child drew nothing the page shows through untouched.
        for (int x = 0; x < 400; x += 7)
            QCOMPARE(shot.pixelColor(x, 55), QColor(Qt::black));

        // The half-transparent strip keeps its opacity but loses its green.
        const QColor strip = shot.pixelColor(farX, 70);
        QVERIFY2(near(strip, qRgb(0x14 / 2, 0x14 / 2, 0x18 / 2), 2), qPrintable(describe(strip)));
    }

    void galleryScreenshot() {
        QQuickView view;
        PluginRegistry registry(loadAppConfig(QString(), QProcessEnvironment()), {});
        registry.setAssetsDirectory(QStringLiteral(KAVEX_BIN_DIR "/assets"));
        setUpQmlEngine(*view.engine(), registry);
        view.setInitialProperties({{QStringLiteral("animated"), false}});
        QVERIFY(load(view, "ComponentGallery.qml"));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        QQuickItem *photo = view.rootObject()->findChild<QQuickItem *>("galleryPhotoAvatar");
        QVERIFY(photo);
        QTRY_VERIFY(photo->property("photoShown").toBool());
        QTest::qWait(300);

        const QImage shot = view.grabWindow();
        const QString path = QStringLiteral(KAVEX_TEST_OUTPUT_DIR "/component_gallery.png");
        QVERIFY(shot.save(path));
        QCOMPARE(shot.size(), view.size());

        // The fallback avatar is its blue disc; the photo avatar shows the picture's warm tones.
        QQuickItem *initial = view.rootObject()->findChild<QQuickItem *>("galleryInitialAvatar");
        QVERIFY(initial);
        const QPointF initialCentre = initial->mapToScene({initial->width() / 2, 8});
        const QColor disc = shot.pixelColor(initialCentre.toPoint());
        QVERIFY2(disc.blue() > 180 && disc.red() < 120, qPrintable(describe(disc)));
        const QPointF photoCorner = photo->mapToScene({photo->width() / 2, 6});
        const QColor warm = shot.pixelColor(photoCorner.toPoint());
        QVERIFY2(warm.red() > 150 && warm.red() > warm.blue(), qPrintable(describe(warm)));
        // Outside the photo's circle, at its square's corner, the panel shows.
        const QPointF outside = photo->mapToScene({1, 1});
        QVERIFY2(shot.pixelColor(outside.toPoint()).lightness() < 20,
                 qPrintable(describe(shot.pixelColor(outside.toPoint()))));
    }
};

QTEST_MAIN(TestComponentGallery)

#include "tst_component_gallery.moc"
