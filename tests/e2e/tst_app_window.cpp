// The real kavex program under Xvfb: its window, its title bar and a clean exit.
#include "app_process.h"

#include <QImage>
#include <QJsonObject>
#include <QSGRendererInterface>
#include <QTest>

using namespace kavex::test;

namespace {

// Share of pixels in `area` that are clearly blue (the mark's gradient).
double blueShare(const QImage &image, const QRect &area) {
    int blue = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            blue += c.blue() > 180 && c.red() < 120;
        }
    return double(blue) / (area.width() * area.height());
}

} // namespace

class TestAppWindow : public QObject {
    Q_OBJECT

private slots:
    void opensItsWindowAndClosesCleanly() {
        AppProcess app;
        QVERIFY2(app.start(), qPrintable(app.output()));

        const QJsonObject window = app.command({{"cmd", "window"}});
        QCOMPARE(window.value("title").toString(), QStringLiteral("KAVEX"));
        QCOMPARE(window.value("width").toInt(), 1280);
        QCOMPARE(window.value("height").toInt(), 720);
        QCOMPARE(window.value("minWidth").toInt(), 850);
        QCOMPARE(window.value("minHeight").toInt(), 500);
        QVERIFY(window.value("frameless").toBool());
        QCOMPARE(window.value("graphicsApi").toInt(), int(QSGRendererInterface::OpenGL));
        // Centred on the 1920 × 1080 screen.
        QCOMPARE(window.value("x").toInt(), (1920 - 1280) / 2);

        const auto close = app.centreOf("closeButton");
        QVERIFY(close);
        QVERIFY(close->x() > 1280 - 44 && close->y() < 38);

        const QJsonObject grab =
            app.command({{"cmd", "grab"}, {"path", testOutputPath("app_window.png")}});
        QVERIFY(grab.value("ok").toBool());
        const QImage shot(testOutputPath("app_window.png"));
        QCOMPARE(shot.size(), QSize(1280, 720));
        // The title bar is drawn: black, with the blue app icon at its left and a hairline.
        QVERIFY(blueShare(shot, QRect(14, 10, 18, 18)) > 0.3);
        QCOMPARE(shot.pixelColor(640, 10), QColor(Qt::black));
        QVERIFY(shot.pixelColor(640, 37).lightness() > 0);
        // The page below it shows the mark in its centre (left of the white play triangle).
        QVERIFY(blueShare(shot, QRect(555, 340, 30, 30)) > 0.3);

        app.command({{"cmd", "click"}, {"x", close->x()}, {"y", close->y()}});
        QVERIFY2(app.waitForExit(), "closing the window must end the program");
        QCOMPARE(app.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.process().exitCode(), 0);
    }

    void badServiceAddressShowsAMessageInsteadOfCrashing() {
        QProcessEnvironment env;
        env.insert("KAVEX_SERVICE_BASE_URL", "not a url");
        AppProcess app(env);
        QVERIFY2(app.start(), qPrintable(app.output()));
        const QJsonObject message = app.command(
            {{"cmd", "find"}, {"objectName", "configErrorMessage"}, {"property", "text"}});
        QVERIFY(message.value("found").toBool());
        QVERIFY(message.value("value").toString().contains("service_base_url"));
        app.command({{"cmd", "grab"}, {"path", testOutputPath("config_error.png")}});
        QVERIFY(app.output().contains("service_base_url"));
        app.command({{"cmd", "close"}});
        QVERIFY(app.waitForExit());
        QCOMPARE(app.process().exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestAppWindow)
#include "tst_app_window.moc"
