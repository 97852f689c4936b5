// The real kavex program against the demo service under Xvfb. A signed-in account on its kids
// profile opens "¿Quién está viendo?" from the kids banner, creates a profile, switches to it
// (home reloads without the kids filter), renames it and deletes it. A guest signs in from a
// title's page and plays it: the progress lands under the account's profile on the service.
// The screenshots stay in build/test-output for a person to look at.
#include "app_process.h"
#include "demo_service_process.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

using namespace kavex::test;

namespace {

constexpr auto kAccessValue = "kavex_sec_0123456789abcdef0123456789abcdef";

bool writeFile(const QString &path, const QByteArray &content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content);
    file.close();
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QProcessEnvironment appEnvironment(const QString &serviceUrl) {
    QProcessEnvironment env;
    env.insert("KAVEX_SERVICE_BASE_URL", serviceUrl);
    // No session bus here: the token lives in the private file.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kavex-e2e-bus");
    return env;
}

} // namespace

class TestProfilePicker : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
        m_token = m_service.demoToken();
    }

    void cleanupTestCase() { m_service.stop(); }

    void createSwitchRenameAndDeleteFromTheKidsBanner() {
        AppProcess app(appEnvironment(m_service.url()));
        // Signed in, and the kids profile remembered from an earlier run.
        QVERIFY(writeFile(app.homePath() + "/config/kavex/session-token", m_token.toUtf8()));
        QVERIFY(writeFile(app.homePath() + "/config/kavex/preferences.ini",
                          "[General]\nkavex_active_profile_id=p_ninos\n"));
        QVERIFY2(app.start(), qPrintable(app.output()));
        QVERIFY2(app.waitForItem("homeKidsBanner", true, 20000), qPrintable(app.output()));

        QVERIFY(app.click("homeKidsChangeButton"));
        QVERIFY2(app.waitForItem("profilePickerScreen"), qPrintable(app.output().right(2000)));
        QVERIFY(app.waitForPagesSettled());
        QVERIFY(app.waitForItem("profileCard1"));
        QCOMPARE(app.valueOf("profileCard0Name", "text").toString(), QStringLiteral("Lucía"));
        QCOMPARE(app.valueOf("profileCard1Name", "text").toString(), QStringLiteral("Niños"));
        QVERIFY(app.valueOf("profileCard1", "isActive").toBool());
        QTest::qWait(600);
        app.grab("profile_picker_wide.png");
        app.command({{"cmd", "resize"}, {"width", 720}, {"height", 720}});
        QTest::qWait(600);
        app.grab("profile_picker_720.png");
        app.command({{"cmd", "resize"}, {"width", 1280}, {"height", 720}});
        QTest::qWait(300);

        // Manage mode, then the add card: a kids profile exists, so the switch is locked.
        QVERIFY(app.click("profileManageButton"));
        QVERIFY(app.click("addProfileCard"));
        QVERIFY(QTest::qWaitFor(
            [&] { return app.valueOf("profileNameField", "activeFocus").toBool(); }, 5000));
        QCOMPARE(app.valueOf("profileKidsSwitch", "enabled").toBool(), false);
        app.typeText("Invitado");
        QTest::qWait(500);
        app.grab("profile_create_sheet_wide.png");
        app.command({{"cmd", "resize"}, {"width", 720}, {"height", 720}});
        QTest::qWait(600);
        app.grab("profile_create_sheet_720.png");
        app.command({{"cmd", "resize"}, {"width", 1280}, {"height", 720}});
        QTest::qWait(300);
        QVERIFY(app.click("profileSheetSave"));
        QVERIFY(QTest::qWaitFor(
            [&] { return app.valueOf("profileCard2Name", "text").toString() == "Invitado"; },
            10000));

        // Back out of manage mode and choose it: the page closes and home reloads for a
        // profile without the kids filter.
        QVERIFY(app.click("profileManageButton"));
        QVERIFY(app.click("profileCard2"));
        const bool closed = app.waitForItem("profilePickerScreen", false, 10000);
        if (!closed)
            app.grab("profile_picker_not_closed.png");
        QVERIFY2(closed, qPrintable(app.output().right(3000)));
        QVERIFY(app.waitForPagesSettled());
        QVERIFY2(app.waitForItem("homeKidsBanner", false, 15000), "still on the kids profile");
        QVERIFY(app.waitForItem("homeTop10Shelf", true, 15000));

        // The picker again (the account page will open it too), from the keyboard: it starts on
        // the active profile; two steps left and Enter choose the first.
        app.command({{"cmd", "openPage"}, {"page", "screens/profile/ProfilePickerScreen.qml"}});
        QVERIFY(app.waitForItem("profileCard2"));
        QVERIFY(app.waitForPagesSettled());
        QVERIFY(app.valueOf("profileCard2", "isActive").toBool());
        app.key(Qt::Key_Left);
        app.key(Qt::Key_Left);
        QTest::qWait(400);
        QVERIFY(app.valueOf("profileCard0", "highlighted").toBool());
        app.grab("profile_picker_keyboard.png");
        app.key(Qt::Key_Return, "\r");
        QVERIFY(app.waitForItem("profilePickerScreen", false, 10000));
        QVERIFY(app.waitForPagesSettled());

        app.command({{"cmd", "openPage"}, {"page", "screens/profile/ProfilePickerScreen.qml"}});
        QVERIFY(app.waitForItem("profileCard2"));
        QVERIFY(app.waitForPagesSettled());
        QVERIFY(app.valueOf("profileCard0", "isActive").toBool());

        // Rename it in the edit sheet.
        QVERIFY(app.click("profileManageButton"));
        QVERIFY(app.click("profileCard2"));
        QVERIFY(app.waitForItem("profileSheetDeleteButton"));
        QTest::qWait(500);
        app.grab("profile_edit_sheet_wide.png");
        app.command({{"cmd", "resize"}, {"width", 720}, {"height", 720}});
        QTest::qWait(600);
        app.grab("profile_edit_sheet_720.png");
        app.command({{"cmd", "resize"}, {"width", 1280}, {"height", 720}});
        QTest::qWait(300);
        QVERIFY(app.click("profileNameField"));
        app.key(Qt::Key_End);
        for (int i = 0; i < 8; ++i)
            app.key(Qt::Key_Backspace);
        app.typeText("Visita");
        app.key(Qt::Key_Return, "\r");
        QVERIFY(QTest::qWaitFor(
            [&] { return app.valueOf("profileCard2Name", "text").toString() == "Visita"; }, 10000));

        // Delete it, after the confirmation.
        QVERIFY(app.click("profileCard2"));
        QVERIFY(app.waitForItem("profileSheetDeleteButton"));
        QTest::qWait(400);
        QVERIFY(app.click("profileSheetDeleteButton"));
        QVERIFY(app.waitForItem("profileDeleteDialog"));
        QCOMPARE(app.valueOf("profileDeleteTitle", "text").toString(),
                 QStringLiteral("¿Eliminar perfil \"Visita\"?"));
        QTest::qWait(400);
        app.grab("profile_delete_dialog.png");
        QVERIFY(app.click("profileDeleteConfirm"));
        QVERIFY(QTest::qWaitFor([&] { return !app.find("profileCard2").value("found").toBool(); },
                                10000));
        QVERIFY(app.waitForItem("profileCard1"));
        QVERIFY(app.waitForItem("addProfileCard"));

        // Escape leaves the page.
        app.key(Qt::Key_Escape);
        QVERIFY(app.waitForItem("profilePickerScreen", false, 10000));
    }

    void signInFromATitlePageSavesUnderTheProfile() {
        AppProcess app(appEnvironment(m_service.url()));
        QVERIFY2(app.start(), qPrintable(app.output()));
        QVERIFY2(app.waitForItem("homeSignInButton", true, 20000), qPrintable(app.output()));

        // A guest finds the movie and presses "Reproducir": the sign-in page.
        QVERIFY(app.click("homeSearchButton"));
        QVERIFY(app.waitForItem("searchInput"));
        QVERIFY(app.waitForPagesSettled());
        app.typeText("Condor Rojo");
        const bool found = QTest::qWaitFor(
            [&] { return app.valueOf("searchResultsView", "count").toInt() > 0; }, 10000);
        if (!found)
            app.grab("profile_search_not_found.png");
        QVERIFY(found);
        QTest::qWait(500);
        const QJsonObject results = app.find("searchResultsView");
        app.command({{"cmd", "click"},
                     {"x", results.value("x").toDouble() + 70},
                     {"y", results.value("y").toDouble() + 110}});
        QVERIFY2(app.waitForItem("detailScreen"), qPrintable(app.output().right(2000)));
        QVERIFY(app.waitForPagesSettled());
        QVERIFY(app.click("detailPlayButton"));
        QVERIFY(app.waitForItem("loginScreen"));
        QVERIFY(app.waitForPagesSettled());
        QVERIFY(app.click("loginSegment2"));
        QVERIFY(app.waitForItem("loginTokenField"));
        QTest::qWait(500);
        QVERIFY(app.click("loginTokenField"));
        app.typeText(m_token);
        app.key(Qt::Key_Return, "\r");
        QVERIFY2(app.waitForItem("loginScreen", false, 20000), "sign-in did not close");
        QVERIFY(app.waitForPagesSettled());

        // Signed in: play, watch a little, leave.
        QVERIFY(app.click("detailPlayButton"));
        QVERIFY2(app.waitForItem("playerScreen"), qPrintable(app.output().right(2000)));
        QVERIFY(app.waitForItem("elapsedText", true, 20000));
        QTest::qWait(6000);
        app.key(Qt::Key_Escape);
        QVERIFY(app.waitForItem("playerScreen", false, 10000));

        // The account's first profile holds that progress on the service.
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QJsonArray history =
                    QJsonDocument::fromJson(serviceBody("/api/user/profiles/p_lucia/history"))
                        .object()
                        .value("history")
                        .toArray();
                for (const QJsonValue &value : history) {
                    if (value.toObject().value("mediaId").toString() == "m05")
                        return value.toObject().value("positionMillis").toInteger() > 0;
                }
                return false;
            },
            8000));
    }

private:
    QByteArray serviceBody(const QString &path) {
        QNetworkRequest request(QUrl(m_service.url() + path));
        request.setRawHeader("X-API-Token", kAccessValue);
        request.setRawHeader("Authorization", "Bearer " + m_token.toUtf8());
        QNetworkReply *reply = m_network.get(request);
        const bool finished = QTest::qWaitFor([&] { return reply->isFinished(); }, 5000);
        const QByteArray body = finished ? reply->readAll() : QByteArray();
        reply->deleteLater();
        return body;
    }

    DemoServiceProcess m_service;
    QString m_token;
    QNetworkAccessManager m_network;
};

QTEST_GUILESS_MAIN(TestProfilePicker)
#include "tst_profile_picker.moc"
