// The real kavex program against the demo service under Xvfb: open the sign-in page, look at
// each method, sign in with the demo token typed into the field, and land back on the home
// screen signed in; sign in by a confirmation on another device, and still be signed in after
// a restart. The screenshots stay in build/test-output for a person to look at.
#include "app_process.h"
#include "demo_service_process.h"

#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace kavex::test;

namespace {

// Shares of pixels in `area` that are nearly black and nearly white: a QR code is only those,
// in roughly equal parts.
std::pair<double, double> inkShares(const QImage &image, const QRect &area) {
    int dark = 0;
    int light = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const int l = image.pixelColor(x, y).lightness();
            dark += l < 30;
            light += l > 225;
        }
    const double all = area.width() * area.height();
    return {dark / all, light / all};
}

} // namespace

class TestSignIn : public QObject {
    Q_OBJECT

    static QProcessEnvironment appEnvironment(const QString &serviceUrl) {
        QProcessEnvironment env;
        env.insert("KAVEX_SERVICE_BASE_URL", serviceUrl);
        env.insert("KAVEX_ACTIVATION_PAGE", serviceUrl + "/activate");
        // No session bus here: the token goes to the private file at once instead of waiting
        // for a bus that X11 autolaunch would start without a secret service on it.
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kavex-e2e-bus");
        return env;
    }

private slots:
    void initTestCase() {
        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
        m_serviceUrl = m_service.url();
        m_demoToken = m_service.demoToken();
    }

    void signsInWithTheDemoTokenAndLandsHomeSignedIn() {
        AppProcess app(appEnvironment(m_serviceUrl));
        QVERIFY2(app.start(), qPrintable(app.output()));
        QVERIFY(app.waitForItem("homeScreen"));

        // The home screen's sign-in button, once the home screen has loaded.
        QVERIFY2(app.waitForItem("homeSignInButton", true, 20000), "no sign-in button");
        QVERIFY(app.click("homeSignInButton"));
        QVERIFY2(app.waitForItem("loginScreen"), qPrintable(app.output()));
        QVERIFY(app.waitForItem("loginSplitLayout"));
        QVERIFY(app.waitForPagesSettled());

        // The QR method first, its code drawn here once the session has arrived.
        QVERIFY(app.waitForItem("loginQrCode"));
        QTest::qWait(1200); // the view's fade-in and the panel's height
        const std::optional<QPointF> tile = app.centreOf("loginQrCode");
        QVERIFY(tile);
        const QImage qr = app.grab("sign_in_qr_wide.png");
        const auto [dark, light] =
            inkShares(qr, QRect(int(tile->x()) - 90, int(tile->y()) - 90, 180, 180));
        QVERIFY2(dark + light > 0.97 && dark > 0.3 && light > 0.3,
                 qPrintable(QStringLiteral("dark %1, light %2").arg(dark).arg(light)));

        QVERIFY(app.click("loginSegment1"));
        QVERIFY(app.waitForItem("loginCodeBoxes"));
        QTest::qWait(500);
        app.grab("sign_in_code_wide.png");

        // Narrower than 900: one column.
        app.command({{"cmd", "resize"}, {"width", 850}, {"height", 720}});
        QVERIFY(app.waitForItem("loginNarrowLayout"));
        QTest::qWait(500);
        app.grab("sign_in_code_narrow.png");

        QVERIFY(app.click("loginSegment2"));
        QVERIFY(app.waitForItem("loginTokenField"));
        QTest::qWait(500);
        QVERIFY(app.click("loginTokenField"));
        app.typeText(m_demoToken);
        const QJsonObject field = app.command(
            {{"cmd", "find"}, {"objectName", "loginTokenField"}, {"property", "displayText"}});
        QVERIFY(!field.value("value").toString().contains(m_demoToken)); // masked
        app.grab("sign_in_token_narrow.png");
        app.command({{"cmd", "key"}, {"key", int(Qt::Key_Return)}, {"text", "\r"}});

        const bool welcomed = app.waitForItem("loginSuccessView");
        if (!welcomed)
            app.grab("sign_in_failed.png");
        QVERIFY2(welcomed, qPrintable(app.output()));
        const QJsonObject welcome = app.command(
            {{"cmd", "find"}, {"objectName", "loginWelcomeText"}, {"property", "text"}});
        QVERIFY(welcome.value("value").toString().startsWith("Bienvenido a KAVEX, "));
        app.grab("sign_in_success.png");

        // The page closes by itself and the home screen shows the signed-in user.
        QVERIFY(app.waitForItem("loginScreen", false));
        QVERIFY(app.waitForPagesSettled());
        app.command({{"cmd", "resize"}, {"width", 1280}, {"height", 720}});
        const bool userButton = app.waitForItem("homeUserButton");
        app.grab("sign_in_home_after.png");
        QVERIFY2(userButton, "the home screen shows no signed-in user");
        QVERIFY(!app.centreOf("homeSignInButton"));
    }

    // Another device confirms the code and the QR session (the demo service does it by itself
    // after two seconds): the background polls sign in without any action here, and the
    // session is still there when the program starts again.
    void signsInWhenAnotherDeviceConfirms() {
        DemoServiceProcess service;
        QVERIFY2(service.start({"--auth-delay", "2"}), qPrintable(service.errorString()));
        const QString url = service.url();
        // One settings folder for both runs, so the second finds what the first stored.
        QTemporaryDir config;
        QProcessEnvironment env = appEnvironment(url);
        env.insert("XDG_CONFIG_HOME", config.path());
        {
            AppProcess app(env);
            const bool started = app.start();
            QVERIFY2(started, qPrintable(app.output() + app.process().readAll()));
            QVERIFY2(app.waitForItem("homeSignInButton", true, 20000), "no sign-in button");
            QVERIFY(app.click("homeSignInButton"));
            QVERIFY(app.waitForItem("loginScreen"));
            QVERIFY(app.click("loginSegment1")); // the code on show; either method may win
            QVERIFY(app.waitForItem("loginSuccessView", true, 15000));
            QVERIFY(app.waitForItem("loginScreen", false));
            QVERIFY(app.waitForItem("homeUserButton"));
            app.command({{"cmd", "close"}});
            QVERIFY(app.waitForExit());
        }
        AppProcess again(env);
        const bool restarted = again.start();
        QVERIFY2(restarted, qPrintable(again.output() + again.process().readAll()));
        QVERIFY2(again.waitForItem("homeUserButton", true, 20000), "signed out after a restart");
    }

private:
    DemoServiceProcess m_service;
    QString m_serviceUrl;
    QString m_demoToken;
};

QTEST_GUILESS_MAIN(TestSignIn)
#include "tst_sign_in.moc"
