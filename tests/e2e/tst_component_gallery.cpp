// The shared views in a real OpenGL window under Xvfb: the shimmer's shader as drawn, and a
// screenshot of the component gallery for a person to look at.
#include "core/config/app_config.h"
#include "platform/plugin_registry.h"
#include "startup/qml_engine_setup.h"

#include <QImage>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>

using namespace kavex;

namespace {

// Where the brightest line of a 400 × 100 shimmer crosses row y, for sweep position v.
double highlightX(double v, double y) {
    const double w = 400, h = 100;
    return (v * (4 * w * w + 0.16 * h * h) - (y - 0.3 * h) * 0.4 * h) / (2 * w) - 0.5 * w;
}

// The colour the shimmer should paint at (x, y) over a child pixel (premultiplied, on black).
QColor sweepColourAt(double v, double x, double y, QColor child, double opacity = 1) {
    const double w = 400, h = 100;
    const double t = std::clamp(
        ((x + 0.5 * w) * 2 * w + (y - 0.3 * h) * 0.4 * h) / (4 * w * w + 0.16 * h * h), 0.0, 1.0);
    const double lo = std::clamp(v - 0.35, 0.0, 1.0), hi = std::clamp(v + 0.35, 0.0, 1.0);
    double glow = 0;
    if (t > lo && t <= v)
        glow = (t - lo) / std::max(v - lo, 1e-6);
    else if (t > v && t < hi)
        glow = (hi - t) / std::max(hi - v, 1e-6);
    const auto channel = [&](int own, int base, int highlight) {
        return qRound((own + (highlight - base) * glow) * opacity);
    };
    return QColor(channel(child.red(), 0x14, 0x28), channel(child.green(), 0x14, 0x28),
                  channel(child.blue(), 0x18, 0x32));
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
        QTest::newRow("left") << 0.3;
        QTest::newRow("middle") << 0.5;
        QTest::newRow("right") << 0.7;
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

        // The bar and the strip keep their colours and are lightened by the band, the strip by
        // half as much for its half opacity; the gap between them stays the page's black.
        for (int x = 0; x < 400; x += 5) {
            const QColor expected = sweepColourAt(progress, x + 0.5, 25.5, QColor(0x202020));
            const QColor bar = shot.pixelColor(x, 25);
            QVERIFY2(near(bar, expected.rgb(), 3),
                     qPrintable(QStringLiteral("bar at %1: %2, expected %3")
                                    .arg(x)
                                    .arg(describe(bar), describe(expected))));
            const QColor half =
                sweepColourAt(progress, x + 0.5, 70.5, QColor::fromRgbF(0.2, 0.9, 0.3), 0.5);
            const QColor strip = shot.pixelColor(x, 70);
            QVERIFY2(near(strip, half.rgb(), 3),
                     qPrintable(QStringLiteral("strip at %1: %2, expected %3")
                                    .arg(x)
                                    .arg(describe(strip), describe(half))));
            QCOMPARE(shot.pixelColor(x, 55), QColor(Qt::black));
        }
        // The band's peak lifts the bar by the whole rise from base to highlight.
        const QColor peak = shot.pixelColor(qRound(highlightX(progress, 25.5)), 25);
        QVERIFY2(near(peak, 0x202020 + 0x14141A, 3), qPrintable(describe(peak)));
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
