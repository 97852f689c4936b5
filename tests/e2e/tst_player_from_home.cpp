// The whole program against the demo service under Xvfb: a signed-in viewer resumes a title
// from "Continuar viendo", sees it play from where it stopped, leaves with Escape, and finds
// the new position saved to the service. Screenshots stay in build/test-output.
#include "app_process.h"
#include "demo_service_process.h"
#include "service_calls.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <memory>

using namespace kavex::test;

namespace {

// Both the seeded history entry and the search for the saved one use this link, so the two must
// stay the same.
const QString kLink = QStringLiteral("kavex:stream/m05/720p/1");

// Asks the running program for an item's text. An answer without a string value gives an empty
// string, which secondsOf turns into 0, so the polling waits below simply try again.
QString textOf(AppProcess &app, const QString &objectName) {
    return app.command({{"cmd", "find"}, {"objectName", objectName}, {"property", "text"}})
        .value("value")
        .toString();
}

// "mm:ss" or "h:mm:ss" in seconds.
int secondsOf(const QString &text) {
    int seconds = 0;
    // Each part moves the total up one place in base 60: "1:02:05" goes 1, 62, 3725, and "00:14"
    // gives 14. Hours need no case of their own, and a part that is not a number counts as 0.
    for (const QString &part : text.split(u':'))
        seconds = seconds * 60 + part.toInt();
    return seconds;
}

// Gives the share of sampled pixels brighter than near black, looking at every second pixel in
// both directions. The 600 by 300 area used below gives 300 * 150 = 45000 samples. Width and
// height should be even, so that the divisor equals the number of samples, and the area must lie
// inside the image.
double litShare(const QImage &image, const QRect &area) {
    int lit = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            lit += image.pixelColor(x, y).lightness() > 40;
    return double(lit) / ((area.width() / 2) * (area.height() / 2));
}

} // namespace

// Both tests use one service process, and Qt Test runs them in the order they are declared. The
// second resumes the entry the first has saved, so they cannot be swapped.
class TestPlayerFromHome : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
        m_serviceUrl = m_service.url();
        m_token = m_service.demoToken();
    }

    void cleanupTestCase() { m_service.stop(); }

    void resumesFromContinueWatchingAndSavesOnEscape() {
        // The first profile watched 12 s of a movie.
        const QJsonObject entry{{"mediaId", "m05"},
                                {"title", "Amanecer en Marte"},
                                {"type", "movie"},
                                {"episodeTitle", "MOVIE • 2021"},
                                {"rawUrl", kLink},
                                {"positionMillis", 12000},
                                {"durationMillis", 60000},
                                {"genres", QJsonArray{"Ciencia ficción"}},
                                {"updatedAt", "2026-12-01T10:00:00.000"}};
        // The entry has to be on the service before the program starts, since the home screen's
        // card is made from it.
        QCOMPARE(serviceCall("POST", "/api/user/profiles/p_lucia/history",
                             QJsonDocument(entry).toJson()),
                 200);

        QProcessEnvironment env;
        env.insert("KAVEX_SERVICE_BASE_URL", m_serviceUrl);
        AppProcess app(env);
        QVERIFY(writeToken(app));

        QVERIFY2(app.start(), qPrintable(app.output()));
        // The fixed size matters for the coordinates below: the double click at 640, 400 and the
        // rectangle checked for a picture both assume a window 1280 wide.
        app.command({{"cmd", "resize"}, {"width", 1280}, {"height", 1080}});
        QVERIFY2(app.waitForItem("homeContinueWatching"), qPrintable(app.output()));
        QTest::qWait(1000);
        app.grab("player_home_before.png");
        // The position is read once and then clicked, so the page must have stopped moving by now;
        // hence the wait above.
        const std::optional<QPointF> card = app.centreOf("playCircle");
        QVERIFY(card);
        app.command({{"cmd", "click"}, {"x", card->x()}, {"y", card->y()}});

        QVERIFY2(app.waitForItem("playerScreen"), qPrintable(app.output()));
        QVERIFY(app.waitForItem("elapsedText"));
        // The seeded position is 12 s, so 14 means that playback has moved on and the clock is not
        // just showing the resume point.
        QVERIFY(
            QTest::qWaitFor([&] { return secondsOf(textOf(app, "elapsedText")) >= 14; }, 20000));
        QCOMPARE(textOf(app, "playerTitle"), QStringLiteral("Amanecer en Marte"));
        const QImage shot = app.grab("player_from_home.png");
        // The rectangle covers x 340 to 939 and y 200 to 499, the middle of the upper part of the
        // window. More than 9000 of its 45000 samples must be lit, which a black video surface
        // would not reach.
        QVERIFY2(litShare(shot, QRect(340, 200, 600, 300)) > 0.2, "no picture drawn");
        // The clock shows whole seconds, so a larger value proves at least one more tick after the
        // screenshot.
        const int before = secondsOf(textOf(app, "elapsedText"));
        QVERIFY(
            QTest::qWaitFor([&] { return secondsOf(textOf(app, "elapsedText")) > before; }, 5000));

        // A double click asks for full screen and hides the title bar; Escape first leaves full
        // screen, then closes the player. (Xvfb has no window manager to resize the window.)
        app.command({{"cmd", "doubleclick"}, {"x", 640}, {"y", 400}});
        // Reads the state from the button's "active" property. An answer without a boolean value
        // counts as false, so the wait for leaving full screen is followed by a check that the
        // player is still there.
        const auto fullScreen = [&] {
            return app
                .command(
                    {{"cmd", "find"}, {"objectName", "fullscreenButton"}, {"property", "active"}})
                .value("value")
                .toBool();
        };
        QVERIFY(QTest::qWaitFor(fullScreen, 5000));
        QTest::qWait(500);
        app.grab("player_full_screen.png");
        // The wait is expected to run out: the close button must not turn up within one second.
        QVERIFY(!app.waitForItem("closeButton", true, 1000)); // no title bar
        app.command({{"cmd", "key"}, {"key", int(Qt::Key_Escape)}});
        QVERIFY(QTest::qWaitFor([&] { return !fullScreen(); }, 5000));
        // The first Escape may only undo full screen: the player is still open and the title bar
        // is back.
        QVERIFY(app.waitForItem("playerScreen"));
        QVERIFY(app.waitForItem("closeButton"));

        app.command({{"cmd", "key"}, {"key", int(Qt::Key_Escape)}});
        QVERIFY(app.waitForItem("playerScreen", false));
        QVERIFY(app.waitForItem("homeContinueWatching"));

        // The store mirrored the position it saved on close.
        QVERIFY(QTest::qWaitFor(
            [&] {
                // The history is fetched anew on each attempt, because the save may reach the
                // service after the player has gone from the screen.
                const QJsonArray history =
                    QJsonDocument::fromJson(serviceBody("/api/user/profiles/p_lucia/history"))
                        .object()
                        .value("history")
                        .toArray();
                for (const QJsonValue &value : history) {
                    const QJsonObject saved = value.toObject();
                    // 14000 ms lies above the seeded 12000, so the old entry cannot pass; only a
                    // position written after the resumed playback can. While the entry is absent
                    // or old, the lambda gives false and the wait goes on.
                    if (saved.value("rawUrl").toString() == kLink)
                        return saved.value("positionMillis").toInteger() > 14000;
                }
                return false;
            },
            5000));

        app.command({{"cmd", "close"}});
        QVERIFY2(app.waitForExit(), "the program must end after the player closed");
        // The exit status only means something once the process has ended, so this follows
        // waitForExit.
        QCOMPARE(app.process().exitStatus(), QProcess::NormalExit);
    }

    void closingTheWindowWhilePlayingEndsCleanly() {
        // The entry saved by the test above is still on the service.
        QProcessEnvironment env;
        env.insert("KAVEX_SERVICE_BASE_URL", m_serviceUrl);
        AppProcess app(env);
        QVERIFY(writeToken(app));
        QVERIFY2(app.start(), qPrintable(app.output()));
        app.command({{"cmd", "resize"}, {"width", 1280}, {"height", 1080}});
        QVERIFY2(app.waitForItem("homeContinueWatching"), qPrintable(app.output()));
        QTest::qWait(1000);
        const std::optional<QPointF> card = app.centreOf("playCircle");
        QVERIFY(card);
        app.command({{"cmd", "click"}, {"x", card->x()}, {"y", card->y()}});
        QVERIFY(app.waitForItem("elapsedText"));
        // The test above saved more than 14 s, and 16 lets the resumed stream play on before the
        // window is closed.
        QVERIFY(
            QTest::qWaitFor([&] { return secondsOf(textOf(app, "elapsedText")) >= 16; }, 20000));

        app.command({{"cmd", "close"}});
        QVERIFY2(app.waitForExit(), "the program must end while a stream plays");
        QVERIFY2(app.process().exitStatus() == QProcess::NormalExit, qPrintable(app.output()));
        // An exit code is only valid after a normal exit, which is why the status is checked
        // first.
        QCOMPARE(app.process().exitCode(), 0);
    }

private:
    bool writeToken(AppProcess &app) { return app.writeSessionToken(m_token); }
    int serviceCall(const QByteArray &method, const QString &path, const QByteArray &body = {}) {
        return service().call(method, path, body);
    }
    QByteArray serviceBody(const QString &path) { return service().get(path); }
    // Made on first use, because the address and token are only known once initTestCase has run;
    // both helpers above then share the one object.
    ServiceCalls &service() {
        if (!m_calls)
            m_calls = std::make_unique<ServiceCalls>(m_serviceUrl, m_token);
        return *m_calls;
    }

    DemoServiceProcess m_service;
    QString m_serviceUrl;
    QString m_token;
    std::unique_ptr<ServiceCalls> m_calls;
};

QTEST_GUILESS_MAIN(TestPlayerFromHome)
#include "tst_player_from_home.moc"
