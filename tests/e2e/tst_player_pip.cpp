// The real program playing a title: P shrinks the window into the bottom-right corner of the
// screen, on top, shaped like the picture, with the compact overlay; P again brings back the
// window as it was, with the normal controls, still playing. Screenshots of the screen and of
// the small window stay in build/test-output.
#include "app_process.h"
#include "demo_service_process.h"
#include "service_calls.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace kavex::test;

namespace {

const QString kLink = QStringLiteral("kavex:stream/m05/720p/1");

QRect rectOf(const QJsonObject &o) {
    return QRect(o.value("x").toInt(), o.value("y").toInt(), o.value("width").toInt(),
                 o.value("height").toInt());
}

QRect windowGeometry(AppProcess &app) {
    return rectOf(app.command({{"cmd", "window"}}));
}

} // namespace

class TestPlayerPip : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.errorString())); }
    void cleanupTestCase() { m_service.stop(); }

    void pShrinksTheWindowIntoTheCornerAndBack() {
        ServiceCalls service(m_service.url(), m_service.demoToken());
        QCOMPARE(service.addMovieToHistory("p_lucia", kLink, 5000), 200);

        AppProcess app(AppProcess::environmentFor(m_service.url()));
        QVERIFY2(app.startSignedIn(m_service.demoToken()), qPrintable(app.output()));
        QTest::qWait(300);
        const QRect before = windowGeometry(app);
        QVERIFY2(app.resumeFromContinueWatching(), qPrintable(app.output().right(2000)));
        QTest::qWait(1500);

        app.key(Qt::Key_P, "p");
        QVERIFY(app.waitForItem("pipOverlay", true, 5000));
        // Read while it shows: the toast goes after a moment, which a loaded machine can spend
        // on the checks below.
        QCOMPARE(app.valueOf("feedbackToast", "text").toString(),
                 QStringLiteral("Picture-in-Picture"));
        QVERIFY(app.waitForItem("playerControls", false, 3000));
        const QJsonObject small = app.command({{"cmd", "window"}});
        const QRect pip = rectOf(small);
        const QRect screen = rectOf(small.value("screen").toObject());
        QVERIFY(small.value("onTop").toBool());
        // A quarter of the screen's width, the picture's 16:9, in the bottom-right corner.
        QCOMPARE(pip.width(), qMax(320, screen.width() / 4));
        QVERIFY2(qAbs(pip.height() - pip.width() * 9 / 16) <= 1,
                 qPrintable(QString::number(pip.height())));
        QVERIFY(screen.contains(pip));
        QVERIFY(screen.right() - pip.right() <= 40 && screen.bottom() - pip.bottom() <= 40);

        // The pointer over the small window shows the compact controls.
        QTest::qWait(1600); // the toast goes
        app.command({{"cmd", "move"}, {"x", pip.width() / 2 + 60}, {"y", pip.height() / 2 + 30}});
        QTRY_VERIFY_WITH_TIMEOUT(app.valueOf("pipControls", "opacity").toDouble() > 0.99, 3000);
        QCOMPARE(app.valueOf("pipTitle", "text").toString(), QStringLiteral("Amanecer en Marte"));
        app.grab("player_pip_window.png");
        app.command({{"cmd", "grabScreen"}, {"path", testOutputPath("player_pip_screen.png")}});

        app.key(Qt::Key_P, "p");
        QVERIFY(app.waitForItem("pipOverlay", false, 5000));
        QTRY_COMPARE_WITH_TIMEOUT(windowGeometry(app), before, 3000);
        QVERIFY(!app.command({{"cmd", "window"}}).value("onTop").toBool());
        QVERIFY(app.waitForItem("playerControls", true, 3000));
        QCOMPARE(app.valueOf("feedbackToast", "text").toString(), QStringLiteral("Ventana normal"));
        // Still playing.
        const QString elapsed = app.valueOf("elapsedText", "text").toString();
        QTRY_VERIFY_WITH_TIMEOUT(app.valueOf("elapsedText", "text").toString() != elapsed, 3000);
        QTest::qWait(500);
        app.grab("player_after_pip.png");

        app.key(Qt::Key_Escape);
        QVERIFY(app.waitForItem("playerScreen", false));
        app.command({{"cmd", "close"}});
        QVERIFY(app.waitForExit());
    }

private:
    DemoServiceProcess m_service;
};

QTEST_GUILESS_MAIN(TestPlayerPip)
#include "tst_player_pip.moc"
