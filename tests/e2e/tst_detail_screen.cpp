// The real kavex program against the demo service under Xvfb: from the series tab a title's
// page opens, another season is chosen, an episode plays (signing in on the way), the player's
// "Siguiente episodio" hands over to the next episode, and closing the player comes back to the
// title's page. The screenshots stay in build/test-output for a person to look at.
#include "app_process.h"
#include "demo_service_process.h"

#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace kavex::test;

namespace {

bool clickAt(AppProcess &app, QPointF point) {
    app.command({{"cmd", "click"}, {"x", point.x()}, {"y", point.y()}});
    return true;
}

} // namespace

class TestDetailScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
        m_serviceUrl = m_service.url();
        m_demoToken = m_service.demoToken();
    }

    void cleanupTestCase() { m_service.stop(); }

    void seriesPageSwitchesSeasonPlaysAndComesBack() {
        QProcessEnvironment env;
        env.insert("KAVEX_SERVICE_BASE_URL", m_serviceUrl);
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kavex-e2e-bus");
        AppProcess app(env);
        QVERIFY2(app.start(), qPrintable(app.output()));
        QVERIFY(app.waitForItem("homeScreen"));

        // The series tab, and the first poster of its grid.
        QVERIFY(QTest::qWaitFor([&] { return app.click("navTab2"); }, 20000));
        QVERIFY(QTest::qWaitFor(
            [&] { return app.valueOf("categoryCatalogView", "itemCount").toInt() > 0; }, 15000));
        QTest::qWait(800);
        const QJsonObject chips = app.find("catalogGenreChips");
        const QJsonObject grid = app.find("catalogGrid");
        QVERIFY(chips.value("found").toBool() && grid.value("found").toBool());
        clickAt(app, QPointF(grid.value("x").toDouble() + 60,
                             chips.value("y").toDouble() + chips.value("height").toDouble() + 110));
        const bool opened = app.waitForItem("detailScreen");
        if (!opened)
            app.grab("detail_no_page.png");
        QVERIFY2(opened, qPrintable(app.output().right(3000)));
        QVERIFY(app.waitForPagesSettled());
        QVERIFY(app.waitForItem("detailEpisodes"));
        QVERIFY(QTest::qWaitFor([&] { return app.valueOf("detailEpisodes", "visible").toBool(); },
                                10000));
        QTest::qWait(800);
        app.grab("detail_series_wide.png");

        // Another season from the drop-down.
        QVERIFY2(app.valueOf("seasonDropDown", "visible").toBool(), "no season chooser");
        const int before = app.valueOf("seasonDropDown", "currentIndex").toInt();
        // Reached with the keyboard: Tab from "Reproducir" over "Mi Lista" scrolls it into view.
        app.command({{"cmd", "key"}, {"key", int(Qt::Key_Tab)}, {"text", "\t"}});
        app.command({{"cmd", "key"}, {"key", int(Qt::Key_Tab)}, {"text", "\t"}});
        QVERIFY(QTest::qWaitFor(
            [&] { return app.valueOf("seasonDropDown", "activeFocus").toBool(); }, 3000));
        app.command({{"cmd", "key"}, {"key", int(Qt::Key_Return)}, {"text", "\r"}});
        QVERIFY(QTest::qWaitFor([&] { return app.valueOf("seasonDropDown", "menuOpen").toBool(); },
                                3000));
        QTest::qWait(400); // its fade-in
        app.grab("detail_season_menu.png");
        QTest::qWait(300);
        app.command({{"cmd", "key"}, {"key", before == 0 ? int(Qt::Key_Down) : int(Qt::Key_Up)}});
        app.command({{"cmd", "key"}, {"key", int(Qt::Key_Return)}, {"text", "\r"}});
        QVERIFY(QTest::qWaitFor(
            [&] { return app.valueOf("seasonDropDown", "currentIndex").toInt() != before; }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return app.find("episodeRow0").value("found").toBool(); },
                                10000));
        // Tab goes on to the first row and brings the rows into view.
        for (int i = 0; i < 4 && !app.valueOf("episodeRow0", "activeFocus").toBool(); ++i)
            app.command({{"cmd", "key"}, {"key", int(Qt::Key_Tab)}, {"text", "\t"}});
        QTest::qWait(600);
        app.grab("detail_series_season_switched.png");

        // Compact: rows below 460 pixels take their small sizes.
        app.command({{"cmd", "resize"}, {"width", 440}, {"height", 700}});
        QTest::qWait(800);
        QVERIFY(app.valueOf("episodeRow0", "compact").toBool());
        app.grab("detail_series_compact.png");
        app.command({{"cmd", "resize"}, {"width", 1280}, {"height", 720}});
        QTest::qWait(500);

        // Playing as a guest opens the sign-in page; the demo token signs in.
        QVERIFY(app.click("detailPlayButton"));
        QVERIFY(app.waitForItem("loginScreen"));
        QVERIFY(app.waitForPagesSettled());
        QVERIFY(app.click("loginSegment2"));
        QVERIFY(app.waitForItem("loginTokenField"));
        QTest::qWait(500);
        QVERIFY(app.click("loginTokenField"));
        app.typeText(m_demoToken);
        app.command({{"cmd", "key"}, {"key", int(Qt::Key_Return)}, {"text", "\r"}});
        QVERIFY2(app.waitForItem("loginScreen", false, 20000), "sign-in did not close");
        QVERIFY(app.waitForPagesSettled());

        // The first row of the chosen season plays.
        QVERIFY(app.click("episodeRow0"));
        QVERIFY2(app.waitForItem("playerTitle"), "no player opened");
        QVERIFY(app.waitForPagesSettled());
        QTest::qWait(1500);
        app.grab("detail_player_first.png");

        // "Siguiente episodio" in the bottom bar, just right of the forward button.
        const std::optional<QPointF> playPause = app.centreOf("playPauseButton");
        const std::optional<QPointF> forward = app.centreOf("seekForwardButton");
        QVERIFY(playPause && forward);
        clickAt(app, QPointF(forward->x() + (forward->x() - playPause->x()), forward->y()));
        QTest::qWait(500);
        QVERIFY(app.waitForPagesSettled());
        QVERIFY2(app.waitForItem("playerTitle"), "no player for the next episode");
        QTest::qWait(1500);
        app.grab("detail_player_next.png");
        QCOMPARE(app.valueOf("pageStack", "depth").toInt(), 3); // home, title page, player

        // Closing the player comes back to the title's page.
        QVERIFY(app.click("playerBackButton"));
        QVERIFY(app.waitForItem("playerTitle", false));
        QVERIFY(app.waitForPagesSettled());
        QVERIFY(app.waitForItem("detailScreen"));
        app.grab("detail_after_player.png");

        app.command({{"cmd", "close"}});
        QVERIFY(app.waitForExit());
    }

    void moviePageShowsItsPartsWideAndCompact() {
        QProcessEnvironment env;
        env.insert("KAVEX_SERVICE_BASE_URL", m_serviceUrl);
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kavex-e2e-bus");
        AppProcess app(env);
        QVERIFY2(app.start(), qPrintable(app.output()));
        QVERIFY(app.waitForItem("homeScreen"));
        QVERIFY(QTest::qWaitFor([&] { return app.click("navTab1"); }, 20000));
        QVERIFY(QTest::qWaitFor(
            [&] { return app.valueOf("categoryCatalogView", "itemCount").toInt() > 0; }, 15000));
        QTest::qWait(800);
        const QJsonObject chips = app.find("catalogGenreChips");
        const QJsonObject grid = app.find("catalogGrid");
        clickAt(app, QPointF(grid.value("x").toDouble() + 60,
                             chips.value("y").toDouble() + chips.value("height").toDouble() + 110));
        QVERIFY(app.waitForItem("detailScreen"));
        QVERIFY(app.waitForPagesSettled());
        QVERIFY(QTest::qWaitFor([&] { return app.valueOf("detailEpisodes", "visible").toBool(); },
                                10000));
        QVERIFY(app.valueOf("episodeHeader", "text").toString() ==
                QStringLiteral("Partes y Versiones Disponibles"));
        QVERIFY(!app.valueOf("seasonDropDown", "visible").toBool());
        QTest::qWait(600);
        app.grab("detail_movie_wide.png");
        // Tab over the buttons to the first part: the rows come into view.
        for (int i = 0; i < 4 && !app.valueOf("episodeRow0", "activeFocus").toBool(); ++i)
            app.command({{"cmd", "key"}, {"key", int(Qt::Key_Tab)}, {"text", "\t"}});
        QTest::qWait(600);
        app.grab("detail_movie_rows_wide.png");
        app.command({{"cmd", "resize"}, {"width", 440}, {"height", 700}});
        QTest::qWait(800);
        QVERIFY(app.valueOf("episodeRow0", "compact").toBool());
        app.grab("detail_movie_compact.png");

        app.command({{"cmd", "close"}});
        QVERIFY(app.waitForExit());
    }

private:
    DemoServiceProcess m_service;
    QString m_serviceUrl;
    QString m_demoToken;
};

QTEST_MAIN(TestDetailScreen)
#include "tst_detail_screen.moc"
