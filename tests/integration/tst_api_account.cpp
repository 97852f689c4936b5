// Sign-in, the current-user check, the session token and the device endpoints.

#include "api_test_fixture.h"
#include "data/services/current_device.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace kavex;
using namespace kavex::test;

// JSON bodies write "/" as "\/" in URLs: moc takes a "//" inside a raw string for a comment.

namespace {

// This is a piece of JSON and not a whole document: it has no outer braces, so each test joins it
// into the answer it needs.
const QByteArray kUser = R"("user": {"user_id": 42, "first_name": "Ana", "username": "ana"})";

QJsonObject bodyOf(const RecordedRequest &request) {
    // A body that is not a JSON object gives an empty object, so a wrong request shows up as a
    // failed comparison of its fields.
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace

class TestApiAccount : public QObject {
    Q_OBJECT

private slots:
    void validateTokenTrimsSendsAndStores() {
        ApiTestFixture f;
        // NaN is not valid JSON, and a strict parser would refuse the whole answer. This call has
        // to accept it and still read the user.
        f.server.enqueue(200, R"({"authenticated": true, "rating": NaN, )" + kUser + "}");
        const std::optional<UserProfile> user =
            await(f.api().validateToken(QStringLiteral("  tok-new \n")));
        QVERIFY(user);
        QCOMPARE(user->firstName, QStringLiteral("Ana"));
        QCOMPARE(user->userId, qint64(42));
        const RecordedRequest request = f.server.lastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, QByteArray("/api/auth/token"));
        // The token is trimmed before it is sent, and the same trimmed text is what gets stored
        // below.
        QCOMPARE(request.body, QByteArray(R"({"token":"tok-new"})"));
        // Nobody is signed in yet, and the new token travels in the body, so there is no bearer to
        // send.
        QVERIFY(!request.hasHeader("Authorization"));
        QCOMPARE(f.storedToken(), std::optional<QString>(QStringLiteral("tok-new")));
    }

    void authenticationAnswersThatAreNotSuccess_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The + binds tighter than <<, so the body is joined first and streamed as a QByteArray.
        // The rows with a plain literal wrap it themselves, because QTest would stream a bare
        // literal as a QString, which does not match the column.
        QTest::addRow("authenticated as text")
            << 200 << R"({"authenticated": "true", )" + kUser + "}";
        QTest::addRow("user null") << 200 << QByteArray(R"({"authenticated": true, "user": null})");
        QTest::addRow("user not an object")
            << 200 << QByteArray(R"({"authenticated": true, "user": "ana"})");
        // The body is a good one, so this row shows that the status has to be exactly 200 and not
        // just some success code.
        QTest::addRow("status 201") << 201 << R"({"authenticated": true, )" + kUser + "}";
        QTest::addRow("not json") << 200 << QByteArray("<html>");
    }

    void authenticationAnswersThatAreNotSuccess() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        ApiTestFixture f;
        // An older token is in place first, so the test can tell a refused sign-in that leaves it
        // alone from one that overwrites or clears it.
        f.signIn(QStringLiteral("old"));
        f.server.enqueue(status, body);
        QVERIFY(!await(f.api().validateToken(QStringLiteral("new"))));
        QCOMPARE(f.storedToken(), std::optional<QString>(QStringLiteral("old")));
        // The same answer is queued again for the second call. A failed check of the current user
        // must not sign the user out either.
        f.server.enqueue(status, body);
        QVERIFY(!await(f.api().getCurrentUser()));
        QCOMPARE(f.storedToken(), std::optional<QString>(QStringLiteral("old")));
    }

    void currentUserSendsTheBearerAndToleratesNaN() {
        ApiTestFixture f;
        f.signIn(QStringLiteral("tok-1"));
        // Infinity is let through like NaN, although JSON allows neither.
        f.server.enqueue(200, R"({"authenticated": true, "score": Infinity, )" + kUser + "}");
        QCOMPARE(await(f.api().getCurrentUser())->username, QStringLiteral("ana"));
        QCOMPARE(f.server.lastRequest().target, QByteArray("/api/auth/check"));
        QCOMPARE(f.server.lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
    }

    void noTokenMeansNoRequest() {
        ApiTestFixture f;
        QVERIFY(!await(f.api().getCurrentUser()));
        // An empty token that was stored has to count as no token, or it would be sent as a bearer
        // with nothing in it.
        f.signIn(QString());
        QVERIFY(!await(f.api().getCurrentUser()));
        QVERIFY(await(f.api().getProfiles()).isEmpty());
        QVERIFY(await(f.api().getDevices()).isEmpty());
        // Actions without a token answer with a message for the user, and each has its own text,
        // while the list calls above simply give nothing.
        QCOMPARE(deviceActionMessage(await(f.api().revokeDevice(QStringLiteral("d1")))),
                 QStringLiteral("Sesión no válida"));
        QCOMPARE(deviceActionMessage(
                     await(f.api().linkDeviceWithCode(QStringLiteral("a"), QString(), QString()))),
                 QStringLiteral("Debes iniciar sesión para vincular dispositivos"));
        await(f.api().syncCurrentDeviceInfo());
        // This covers the whole sequence so far: without a token, not one of these calls may reach
        // the server.
        QVERIFY(f.server.requests().isEmpty());

        f.signIn();
        // Clearing works on the stored token alone. The last check shows that it sends no request,
        // and that the calls after it behave as signed out.
        await(f.api().clearToken());
        QCOMPARE(await(f.api().getSavedToken()), std::nullopt);
        QVERIFY(!await(f.api().getCurrentUser()));
        QVERIFY(f.server.requests().isEmpty());
    }

    void sessionStartCallsUsePlainJson() {
        ApiTestFixture f;
        f.server.enqueue(200, R"({"code": "KVX-AB12", "expires_in": 600})");
        const std::optional<QJsonObject> code = await(f.api().generateActivationCode());
        QVERIFY(code);
        QCOMPARE(code->value(QStringLiteral("code")).toString(), QStringLiteral("KVX-AB12"));
        QCOMPARE(f.server.lastRequest().method, QByteArray("POST"));
        QCOMPARE(f.server.lastRequest().target, QByteArray("/api/auth/activate/code"));
        // The request is a POST, yet it carries no body.
        QVERIFY(f.server.lastRequest().body.isEmpty());

        // The fields are fine here and only the NaN is wrong. Unlike validateToken and
        // getCurrentUser, this call reads strictly and drops the whole answer.
        f.server.enqueue(200, R"({"session_id": "s1", "qr_link": "https:\/\/t.me/x", "n": NaN})");
        QVERIFY(!await(f.api().generateTelegramQrSession()));
        QCOMPARE(f.server.lastRequest().target, QByteArray("/api/auth/qr/generate"));
    }

    void checkCallsStoreTheTokenOnlyWhenAuthenticated_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("signsIn");
        // Only this row signs in: the status, a token that is text and a user all have to be
        // there. The rows below break one of these at a time.
        QTest::addRow("authenticated")
            << R"({"status": "authenticated", "token": "tok-9", )" + kUser + "}" << true;
        QTest::addRow("pending") << QByteArray(R"({"status": "pending"})") << false;
        QTest::addRow("token null")
            << R"({"status": "authenticated", "token": null, )" + kUser + "}" << false;
        QTest::addRow("token a number")
            << R"({"status": "authenticated", "token": 9, )" + kUser + "}" << false;
        QTest::addRow("user missing")
            << QByteArray(R"({"status": "authenticated", "token": "tok-9"})") << false;
        // This is the good row with a NaN added, so the strict parser alone is what refuses it.
        QTest::addRow("NaN not tolerated")
            << R"({"status": "authenticated", "token": "tok-9", "x": NaN, )" + kUser + "}" << false;
    }

    void checkCallsStoreTheTokenOnlyWhenAuthenticated() {
        QFETCH(QByteArray, body);
        QFETCH(bool, signsIn);
        ApiTestFixture f;
        f.server.enqueue(200, body);
        // The code has a space and an ampersand on purpose. They must go out as %20 and %26, since
        // a bare & would cut the code short and start another parameter.
        QCOMPARE(await(f.api().checkActivationCode(QStringLiteral("KVX-A B&1"))).has_value(),
                 signsIn);
        QCOMPARE(f.server.lastRequest().target,
                 QByteArray("/api/auth/activate/check?code=KVX-A%20B%261"));
        QCOMPARE(f.storedToken().has_value(), signsIn);

        // A second fixture has its own token store, so a token saved by the first check can't make
        // this one pass.
        ApiTestFixture g;
        g.server.enqueue(200, body);
        QCOMPARE(await(g.api().checkTelegramQrSession(QStringLiteral("s/1"))).has_value(), signsIn);
        QCOMPARE(g.server.lastRequest().target, QByteArray("/api/auth/qr/check?session_id=s%2F1"));
        // Comparing the equality with signsIn checks both ways: the token must be exactly tok-9
        // when signed in, and must not have been stored otherwise.
        QCOMPARE(g.storedToken() == std::optional<QString>(QStringLiteral("tok-9")), signsIn);
    }

    void devicesList() {
        ApiTestFixture f;
        f.signIn();
        // The second device has no type and a NaN date, yet it still counts as a device, so the
        // list has two entries.
        f.server.enqueue(200, R"({"devices": [
            {"device_id": "d1", "device_type": "TV", "last_active": 1700000000, "is_current": true},
            {"device_id": "d2", "last_active": NaN}]})");
        const QList<UserDevice> devices = await(f.api().getDevices());
        QCOMPARE(f.server.lastRequest().target, QByteArray("/api/auth/devices"));
        QCOMPARE(devices.size(), 2);
        // The service sent "TV"; the type is turned to lower case so that it can be compared.
        QCOMPARE(devices[0].deviceType, QStringLiteral("tv"));
        QVERIFY(devices[0].isCurrent);

        // A device whose date cannot be represented fails the whole list.
        f.server.enqueue(200, R"({"devices": [{"device_id": "d1"},
                                              {"device_id": "d2", "last_active": 1e300}]})");
        // The first device is fine, but it is not returned on its own.
        QVERIFY(await(f.api().getDevices()).isEmpty());
        // An object where the array is expected gives an empty list, not an error.
        f.server.enqueue(200, R"({"devices": {"d1": {}}})");
        QVERIFY(await(f.api().getDevices()).isEmpty());
    }

    void revokeDevice_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        QTest::addRow("done") << 200 << QByteArray(R"({"success": true})") << true
                              << "Sesión remota cerrada exitosamente";
        QTest::addRow("done with message")
            << 200 << QByteArray(R"({"success": true, "message": "Listo"})") << true << "Listo";
        // When both texts are there, revoking shows the error and not the message. Linking a
        // device does it the other way round.
        QTest::addRow("error before message")
            << 403 << QByteArray(R"({"error": "Prohibido", "message": "No"})") << false
            << "Prohibido";
        // The status is 200, but "true" as text is not the boolean, so this is a failure. With no
        // text from the service, the default one is shown.
        QTest::addRow("success not boolean") << 200 << QByteArray(R"({"success": "true"})") << false
                                             << "No se pudo cerrar la sesión del dispositivo";
    }

    void revokeDevice() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(QString, message);
        ApiTestFixture f;
        f.signIn(QStringLiteral("tok-r"));
        f.server.enqueue(status, body);
        const DeviceActionResult result = await(f.api().revokeDevice(QStringLiteral("d7")));
        QCOMPARE(!result.failed(), success);
        QCOMPARE(deviceActionMessage(result), message);
        const RecordedRequest request = f.server.lastRequest();
        QCOMPARE(request.target, QByteArray("/api/auth/devices/revoke"));
        // The exact bytes can be compared because QJsonObject writes its keys in sorted order,
        // device_id before token.
        QCOMPARE(request.body, QByteArray(R"({"device_id":"d7","token":"tok-r"})"));
    }

    void linkDeviceWithCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sentCode");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("deviceName");
        const QString linked = QStringLiteral(
            "¡Dispositivo vinculado exitosamente! La sesión se inició en tu pantalla.");
        // The typed code is trimmed, put in upper case and given the prefix: "  ab12cd " is sent
        // as KVX-AB12CD.
        QTest::addRow("named by service")
            << "  ab12cd "
            << "KVX-AB12CD" << 200 << QByteArray(R"({"success": true, "device_name": "TV Sala"})")
            << true << linked << "TV Sala";
        // The prefix is already there, in lower case, and must not be added twice. The null name
        // makes the result use the name the caller passed, "Mi tele".
        QTest::addRow("named by caller")
            << "kvx-ab12"
            << "KVX-AB12" << 200 << QByteArray(R"({"success": true, "device_name": null})") << true
            << linked << "Mi tele";
        // Here the message wins over the error, the reverse of revoking. A failed link names no
        // device, so the expected name is empty.
        QTest::addRow("message before error")
            << "x1"
            << "KVX-X1" << 400 << QByteArray(R"({"error": "E", "message": "M"})") << false << "M"
            << QString();
        QTest::addRow("default")
            << "x1"
            << "KVX-X1" << 400 << QByteArray("{}") << false
            << "Código inválido o expirado. Revisa la pantalla del dispositivo." << QString();
    }

    void linkDeviceWithCode() {
        QFETCH(QString, code);
        QFETCH(QString, sentCode);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(QString, message);
        QFETCH(QString, deviceName);
        ApiTestFixture f;
        f.signIn(QStringLiteral("tok-l"));
        f.server.enqueue(status, body);
        const DeviceActionResult result = await(
            f.api().linkDeviceWithCode(code, QStringLiteral("Mi tele"), QStringLiteral("tv")));
        QCOMPARE(!result.failed(), success);
        QCOMPARE(deviceActionMessage(result), message);
        // A failed result has no value, and a linked device may have no name. Both become an empty
        // string, so one column can describe every row.
        QCOMPARE(result.value ? result.value->deviceName.value_or(QString()) : QString(),
                 deviceName);
        const RecordedRequest request = f.server.lastRequest();
        QCOMPARE(request.target, QByteArray("/api/auth/activate/confirm"));
        QCOMPARE(bodyOf(request).value(QStringLiteral("code")).toString(), sentCode);
        QCOMPARE(bodyOf(request).value(QStringLiteral("token")).toString(),
                 QStringLiteral("tok-l"));
    }

    void deviceActionsReportConnectionFaults() {
        ApiTestFixture f;
        f.signIn();
        // The status is a success but the body can't be read as JSON, and that is reported as a
        // connection error too.
        f.server.enqueue(200, "<html>");
        const DeviceActionResult revoke = await(f.api().revokeDevice(QStringLiteral("d1")));
        QVERIFY(revoke.failed());
        // Only the start is compared, because the detail after it depends on what went wrong.
        QVERIFY2(revoke.error->startsWith(u"Error de conexión: "), qPrintable(*revoke.error));

        ScriptedResponse late = ScriptedResponse::json(200, R"({"success": true})");
        // The answer is held for three seconds, far beyond the 200 ms given to the fixture below,
        // so the request gives up before the answer arrives.
        late.delay = std::chrono::seconds(3);
        ApiTestFixture g({std::chrono::milliseconds(200), std::chrono::milliseconds(200)});
        g.signIn();
        g.server.enqueue(late);
        const DeviceActionResult link =
            await(g.api().linkDeviceWithCode(QStringLiteral("a"), QString(), QString()));
        QVERIFY(link.failed());
        // Linking has a longer text of its own, so the two actions can be told apart in the
        // message.
        QVERIFY2(link.error->startsWith(u"Error de conexión al vincular el dispositivo: "),
                 qPrintable(*link.error));
    }

    void currentDeviceReport() {
        ApiTestFixture f;
        f.signIn(QStringLiteral("tok-c"));
        // The report gives nothing back to check, so a server error must simply pass: the call
        // ends normally, and the request it sent is examined instead.
        f.server.enqueue(500, "oops");
        await(f.api().syncCurrentDeviceInfo());
        const RecordedRequest request = f.server.lastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, QByteArray("/api/auth/devices/current"));
        // The report names the system the app runs on, not always the same one.
#if defined(Q_OS_LINUX)
        const QByteArray name = "Linux (Escritorio)";
#elif defined(Q_OS_MACOS)
        const QByteArray name = "macOS (Escritorio)";
#else
        // On other systems the expected name comes from the app's own function, so there this test
        // checks how the name is placed in the report and not the name itself.
        const QByteArray name = currentDeviceName().toUtf8();
#endif
        // The order of the keys is part of what is checked: token, device_name, device_type.
        // QJsonObject would sort token last, so a report built with it would not match.
        QCOMPARE(request.body, "{\"token\":\"tok-c\",\"device_name\":\"" + name +
                                   "\",\"device_type\":\"desktop\"}");
    }
};

QTEST_GUILESS_MAIN(TestApiAccount)
#include "tst_api_account.moc"
