// The real kavex program against the demo service under Xvfb, as a new user first sees it: the
// home shelves with their posters, a catalogue tab paged from the keyboard, and the compact
// layout. The screenshots stay in build/test-output for a person to look at.
#include "app_process.h"
#include "demo_service_process.h"
#include "presentation/components/images/kavex_network_image_state.h"

#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace kavex::test;

namespace {

bool waitForValue(AppProcess &app, const QString &objectName, const QString &property,
                  const QJsonValue &expected, int timeoutMs = 15000) {
    return QTest::qWaitFor(
        [&] { return app.find(objectName, property).value("value") == expected; }, timeoutMs);
}

// Share of clearly coloured pixels in `area`: the demo posters are bright gradients, the
// loading placeholders and the page are greys.
double colourShare(const QImage &image, const QRect &area) {
    const QRect r = area.intersected(image.rect());
    if (r.isEmpty())
        return 0;
    int coloured = 0;
    for (int y = r.top(); y <= r.bottom(); y += 2)
        for (int x = r.left(); x <= r.right(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            coloured += c.hsvSaturation() > 60 && c.value() > 50;
        }
    return double(coloured) / ((r.width() + 1) / 2 * ((r.height() + 1) / 2));
}

// Share of pixels in `area` that are not the black page.
double drawnShare(const QImage &image, const QRect &area) {
    int drawn = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            drawn += image.pixelColor(x, y).value() > 25;
    return double(drawn) / ((area.width() + 1) / 2 * ((area.height() + 1) / 2));
}

QRect rectOf(const QJsonObject &found) {
    return QRect(int(found.value("x").toDouble()), int(found.value("y").toDouble()),
                 int(found.value("width").toDouble()), int(found.value("height").toDouble()));
}

} // namespace

class TestHomeScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
        m_serviceUrl = m_service.url();
    }

    void cleanupTestCase() { m_service.stop(); }

    void newUserSeesTheShelvesWithPostersAndPagesACatalogue() {
        QProcessEnvironment env;
        env.insert("KAVEX_SERVICE_BASE_URL", m_serviceUrl);
        AppProcess app(env);
        QVERIFY2(app.start(), qPrintable(app.output()));
        QVERIFY(waitForValue(app, "homeScreen", "firstRowReady", true));
        // Ready means the first row's posters are decoded: the first poster of the page is.
        QCOMPARE(app.find("posterImage", "status").value("value").toInt(),
                 int(kavex::KavexNetworkImageState::Ready));
        // Shelves below the first screenful wait for its pictures, then are made ahead of the
        // scroll.
        QVERIFY(waitForValue(app, "homeMoviesShelf", "wanted", true));
        QTest::qWait(400); // the posters' fade-in

        const QImage home = app.grab("home_wide.png");
        QCOMPARE(app.find("homeTop10Shelf", "title").value("value").toString(),
                 QStringLiteral("Top 10 en KAVEX"));
        QCOMPARE(app.find("homeMoviesShelf", "title").value("value").toString(),
                 QStringLiteral("Películas"));
        QVERIFY(app.find("homeSignInButton").value("found").toBool());
        // The billboard's picture and the first row of posters are drawn.
        QVERIFY(drawnShare(home, QRect(640, 120, 600, 250)) > 0.5);
        const QRect top10 = rectOf(app.find("homeTop10Shelf")).intersected(QRect(0, 0, 1280, 720));
        QVERIFY2(top10.height() > 100, "the top 10 shelf starts in the first screenful");
        QVERIFY(colourShare(home, top10.adjusted(0, 60, 0, 0)) > 0.25);

        // The movies tab: the catalogue's first 24, then the rest as the keyboard walks down.
        QVERIFY(app.click("navTab1"));
        QVERIFY(waitForValue(app, "categoryCatalogView", "itemCount", 24));
        QTest::qWait(1200);
        app.grab("home_movies_tab.png");
        QCOMPARE(app.find("catalogHeading", "text").value("value").toString(),
                 QStringLiteral("Películas"));
        for (int i = 0; i < 6; ++i)
            app.command({{"cmd", "key"}, {"key", int(Qt::Key_Down)}});
        QVERIFY(waitForValue(app, "categoryCatalogView", "loadedPage", 2));
        QVERIFY(waitForValue(app, "categoryCatalogView", "itemCount", 28));
        QTest::qWait(800);
        app.grab("home_movies_tab_end.png");

        // Compact: the bottom bar takes the tabs.
        app.command({{"cmd", "resize"}, {"width", 700}, {"height", 720}});
        QVERIFY(waitForValue(app, "homeBottomBar", "visible", true));
        QVERIFY(app.click("bottomTab0"));
        QTest::qWait(1200);
        const QImage compact = app.grab("home_compact.png");
        QCOMPARE(compact.width(), 700);
        QVERIFY(!app.find("navTabPill", "visible").value("value").toBool());

        app.command({{"cmd", "close"}});
        QVERIFY(app.waitForExit());
        QCOMPARE(app.process().exitCode(), 0);
    }

private:
    DemoServiceProcess m_service;
    QString m_serviceUrl;
};

QTEST_GUILESS_MAIN(TestHomeScreen)
#include "tst_home_screen.moc"
