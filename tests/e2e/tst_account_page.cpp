// The real kavex program against the demo service under Xvfb: a signed-in viewer opens "Mi
// Perfil", finds the title saved in "Mi Lista" and the one in the history, resumes that one in
// the player, removes it, links a second device (a television asking for a code) and signs that
// device out remotely, then signs out: the page turns to the guest's, and after a restart the
// program is still a guest with no token kept. Screenshots stay in build/test-output.
#include "app_process.h"
#include "demo_service_process.h"
#include "service_calls.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

using namespace kavex::test;

namespace {

const QString kLink = QStringLiteral("kavex:stream/m05/720p/1");

void grabWideAnd720(AppProcess &app, const QString &name) {
    QTest::qWait(700);
    app.grab(name + "_wide.png");
    app.command({{"cmd", "resize"}, {"width", 720}, {"height", 760}});
    QTest::qWait(700);
    app.grab(name + "_720.png");
    app.command({{"cmd", "resize"}, {"width", 1280}, {"height", 1000}});
    QTest::qWait(400);
}

QProcessEnvironment appEnvironment(const QString &serviceUrl) {
    QProcessEnvironment env;
    env.insert("KAVEX_SERVICE_BASE_URL", serviceUrl);
    // No session bus: the token lives in the private file, which the test can look at.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kavex-e2e-bus");
    return env;
}

int deviceCount(ServiceCalls &service) {
    return int(QJsonDocument::fromJson(service.get("/api/auth/devices"))
                   .object()
                   .value("devices")
                   .toArray()
                   .size());
}

} // namespace

class TestAccountPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.errorString())); }

    void cleanupTestCase() { m_service.stop(); }

    void listsHistoryDevicesAndSignOut() {
        ServiceCalls service(m_service.url(), m_service.demoToken());
        const QJsonObject entry{
            {"mediaId", "m05"},        {"title", "Amanecer en Marte"},
            {"type", "movie"},         {"episodeTitle", "MOVIE • 2021"},
            {"rawUrl", kLink},         {"positionMillis", 12000},
            {"durationMillis", 60000}, {"updatedAt", "2026-12-01T10:00:00.000"}};
        QCOMPARE(service.call("POST", "/api/user/profiles/p_lucia/history",
                              QJsonDocument(entry).toJson()),
                 200);
        const QJsonObject saved{{"id", "m05"}, {"title", "Amanecer en Marte"}, {"type", "movie"}};
        QCOMPARE(service.call("POST", "/api/user/profiles/p_lucia/watchlist",
                              QJsonDocument(saved).toJson()),
                 200);

        AppProcess app(appEnvironment(m_service.url()));
        QVERIFY(app.writeSessionToken(m_service.demoToken()));
        QVERIFY2(app.start(), qPrintable(app.output()));
        // Tall enough that the devices tab's code field shows without scrolling.
        app.command({{"cmd", "resize"}, {"width", 1280}, {"height", 1000}});
        QVERIFY2(app.waitForItem("homeUserButton", true, 20000), qPrintable(app.output()));

        // The account button opens the page; "Mi Lista" shows first.
        QVERIFY(app.click("homeUserButton"));
        QVERIFY2(app.waitForItem("profileScreen"), qPrintable(app.output().right(2000)));
        QVERIFY(app.waitForPagesSettled());
        QVERIFY(app.waitForItem("accountUserName"));
        QVERIFY(app.waitForItem("accountActiveProfileName"));
        QCOMPARE(app.valueOf("accountActiveProfileName", "text").toString(), "Lucía");
        QVERIFY(app.waitForItem("watchlistCell0"));
        QVERIFY(!app.waitForItem("watchlistCell1", true, 500));
        grabWideAnd720(app, "account_watchlist");

        // The history, resumed in the player from where it stopped, and left with Escape.
        QVERIFY(app.click("accountTab1"));
        QVERIFY(app.waitForItem("historyRow"));
        QCOMPARE(app.valueOf("historyTitle", "text").toString(), "Amanecer en Marte");
        grabWideAnd720(app, "account_history");
        QVERIFY(app.click("historyResumeButton"));
        QVERIFY2(app.waitForItem("playerScreen"), qPrintable(app.output().right(2000)));
        QVERIFY(app.waitForItem("elapsedText"));
        QTest::qWait(2500);
        app.key(Qt::Key_Escape);
        QVERIFY(app.waitForItem("playerScreen", false));
        QVERIFY(app.waitForPagesSettled());
        QVERIFY(app.waitForItem("historyRow"));

        // Removing it empties the history here and on the service.
        QVERIFY(app.click("historyRemoveButton"));
        QVERIFY(app.waitForItem("historyEmpty"));
        QVERIFY(QTest::qWaitFor(
            [&] {
                return QJsonDocument::fromJson(service.get("/api/user/profiles/p_lucia/history"))
                    .object()
                    .value("history")
                    .toArray()
                    .isEmpty();
            },
            5000));

        // A television shows a code; typed here in lower case and without its prefix, it signs
        // that television in.
        QVERIFY(app.click("accountTab2"));
        QVERIFY(app.waitForItem("deviceLinkCard"));
        const int devicesBefore = deviceCount(service);
        ServiceCalls television(m_service.url());
        QCOMPARE(television.call("POST", "/api/auth/activate/code"), 200);
        const QString code =
            QJsonDocument::fromJson(television.lastBody()).object().value("code").toString();
        QVERIFY(code.startsWith("KVX-"));
        QVERIFY(app.click("deviceCodeField"));
        app.typeText(code.mid(4).toLower());
        QTRY_COMPARE_WITH_TIMEOUT(app.valueOf("deviceCodeField", "text").toString(), code.mid(4),
                                  3000);
        QVERIFY(app.click("deviceTypeChip_tv"));
        QVERIFY(app.click("linkDeviceButton"));
        QTRY_COMPARE_WITH_TIMEOUT(deviceCount(service), devicesBefore + 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(app.valueOf("devicesCountBadge", "text").toString(),
                                  QString::number(devicesBefore + 1), 5000);
        QCOMPARE(app.valueOf("deviceCodeField", "text").toString(), QString());
        television.get("/api/auth/activate/check?code=" + code);
        const QString televisionToken =
            QJsonDocument::fromJson(television.lastBody()).object().value("token").toString();
        QVERIFY(!televisionToken.isEmpty());
        television.setToken(televisionToken);
        QCOMPARE(television.call("GET", "/api/auth/check"), 200);
        grabWideAnd720(app, "account_devices");

        // Signing the television out from here, after the confirmation: from the keyboard, Tab
        // goes on from the code field to its card's button (the newest after this device),
        // scrolling it into view.
        QVERIFY(QTest::qWaitFor(
            [&] {
                app.key(Qt::Key_Tab);
                QTest::qWait(150);
                return app.valueOf("revokeDeviceButton", "activeFocus").toBool();
            },
            5000));
        app.key(Qt::Key_Return);
        QVERIFY(app.waitForItem("revokeDeviceDialog"));
        QTRY_VERIFY_WITH_TIMEOUT(app.valueOf("revokeDeviceDialog", "open").toBool(), 3000);
        QTest::qWait(300);
        app.grab("account_revoke_dialog.png");
        QVERIFY(app.click("revokeDeviceConfirm"));
        QTRY_COMPARE_WITH_TIMEOUT(deviceCount(service), devicesBefore, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(app.valueOf("devicesCountBadge", "text").toString(),
                                  QString::number(devicesBefore), 5000);
        QVERIFY(television.call("GET", "/api/auth/check") != 200);

        // Sign-out, from the keyboard (the page is scrolled down to the devices by now; Shift+Tab
        // brings the header's button back into view): the guest's invitation at once, and no
        // token left.
        QVERIFY(QTest::qWaitFor(
            [&] {
                app.key(Qt::Key_Backtab);
                QTest::qWait(120);
                return app.valueOf("accountSignOutButton", "activeFocus").toBool();
            },
            10000));
        app.key(Qt::Key_Return);
        QVERIFY(app.waitForItem("accountGuestCard"));
        QVERIFY(!app.hasSessionTokenFile());
        QVERIFY(!app.waitForItem("accountTab3", true, 300));
        grabWideAnd720(app, "account_guest");
        app.key(Qt::Key_Escape);
        QVERIFY(app.waitForItem("profileScreen", false));
        QVERIFY(app.waitForItem("homeSignInButton"));

        // Still a guest after a restart.
        app.command({{"cmd", "close"}});
        QVERIFY(app.waitForExit());
        QVERIFY2(app.start(), qPrintable(app.output()));
        QVERIFY(app.waitForItem("homeSignInButton", true, 20000));
        QVERIFY(!app.waitForItem("homeUserButton", true, 2000));
        QVERIFY(!app.hasSessionTokenFile());
        app.command({{"cmd", "close"}});
        QVERIFY(app.waitForExit());
    }

private:
    DemoServiceProcess m_service;
};

QTEST_GUILESS_MAIN(TestAccountPage)
#include "tst_account_page.moc"
