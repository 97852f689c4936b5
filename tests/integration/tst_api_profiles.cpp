// Viewer profiles: the list, and the changes that report the service's own words.

#include "api_test_fixture.h"

#include <QTest>

using namespace kavex;
using namespace kavex::test;
using namespace std::chrono_literals;

// Runs the viewer-profile calls of the API client against a scripted local server and checks both
// the outcome and the request that was sent. A test builds its own ApiTestFixture, queues the
// answer, awaits the call, then reads the recorded request, so an answer has to be queued before
// the call that uses it. The slots ending in _data fill the table for the slot of the same name,
// which reads the columns with QFETCH. An outcome can hold a value, an error text or, without a
// session, neither.
class TestApiProfiles : public QObject {
    Q_OBJECT

private slots:
    // A list is taken whole or not at all. NaN, which strict JSON forbids, is tolerated and the
    // number 1 becomes the id "1", but a single element that is no object empties the list, and so
    // does status 201 with a good body.
    void listProfiles_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        QTest::addRow("in service order")
            << 200 << QByteArray(R"({"profiles": [{"id": "p2", "x": NaN}, {"id": 1}]})")
            << QStringList{"p2", "1"};
        QTest::addRow("not an array")
            << 200 << QByteArray(R"({"profiles": {"id": "p1"}})") << QStringList();
        QTest::addRow("one element not an object")
            << 200 << QByteArray(R"({"profiles": [{"id": "p1"}, "p2"]})") << QStringList();
        QTest::addRow("status 201")
            << 201 << QByteArray(R"({"profiles": [{"id": "p1"}]})") << QStringList();
    }

    void listProfiles() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        ApiTestFixture f;
        // The token has to be set before the call; it comes back in the bearer header compared at
        // the end.
        f.signIn(QStringLiteral("tok-p"));
        f.server.enqueue(status, body);
        QStringList got;
        for (const AccountProfile &profile : await(f.api().getProfiles()))
            got.append(profile.id);
        QCOMPARE(got, ids);
        QCOMPARE(f.server.lastRequest().target, QByteArray("/api/user/profiles"));
        QCOMPARE(f.server.lastRequest().header("Authorization"), QByteArray("Bearer tok-p"));
    }

    // " Ana " is passed with its spaces and arrives as "Ana"; the id "p 3" becomes one escaped
    // path segment, "p%203".
    void createAndUpdateSendTheTrimmedNameInOrder() {
        ApiTestFixture f;
        f.signIn();
        f.server.enqueue(200, R"({"profile": {"id": "p3", "name": "Ana", "avatar": "ra_solar"}})");
        const ApiOutcome<AccountProfile> created =
            await(f.api().createProfile(QStringLiteral("ra_solar"), true, QStringLiteral(" Ana ")));
        // Checked first because the next line dereferences the optional value.
        QVERIFY(!created.failed());
        QCOMPARE(created.value->id, QStringLiteral("p3"));
        QCOMPARE(f.server.lastRequest().method, QByteArray("POST"));
        // Comparing bytes pins the field order as well: name, avatar, is_kids. A QJsonObject would
        // write its keys sorted, with avatar first.
        QCOMPARE(f.server.lastRequest().body,
                 QByteArray(R"({"name":"Ana","avatar":"ra_solar","is_kids":true})"));

        f.server.enqueue(200, R"({"profile": {"id": "p 3", "name": "Eva"}})");
        const ApiOutcome<AccountProfile> updated = await(f.api().updateProfile(
            QStringLiteral("p 3"), QStringLiteral("amun_cyan"), false, QStringLiteral("Eva")));
        QCOMPARE(updated.value->name, QStringLiteral("Eva"));
        QCOMPARE(f.server.lastRequest().method, QByteArray("PUT"));
        QCOMPARE(f.server.lastRequest().target, QByteArray("/api/user/profiles/p%203"));
    }

    // A non-null "error" text is reported, a null one gives way to "message", and with neither the
    // caller gets a fixed Spanish sentence that differs for create, update and delete.
    void changesReportTheServiceText_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::addRow("create: 200 without profile, error text")
            << "create" << 200 << QByteArray(R"({"error": "Máximo 5 perfiles"})")
            << "Máximo 5 perfiles";
        QTest::addRow("create: message when error is null")
            << "create" << 400 << QByteArray(R"({"error": null, "message": "Nombre vacío"})")
            << "Nombre vacío";
        QTest::addRow("create: default")
            << "create" << 200 << QByteArray("{}") << "Error al crear perfil";
        // A present but null profile counts as no profile, even with status 200.
        QTest::addRow("create: profile null")
            << "create" << 200 << QByteArray(R"({"profile": null})") << "Error al crear perfil";
        // The status outranks the body: a 409 that carries a profile is still a failure.
        QTest::addRow("update: refused with profile")
            << "update" << 409 << QByteArray(R"({"profile": {"id": "p1"}, "error": "Conflicto"})")
            << "Conflicto";
        // "[]" is valid JSON but no object, so there is no text to take from it.
        QTest::addRow("update: default")
            << "update" << 500 << QByteArray("[]") << "Error al actualizar perfil";
        QTest::addRow("delete: success false")
            << "delete" << 200 << QByteArray(R"({"success": false})") << "Error al eliminar perfil";
        QTest::addRow("delete: service text")
            << "delete" << 404 << QByteArray(R"({"message": "No existe"})") << "No existe";
    }

    void changesReportTheServiceText() {
        QFETCH(QString, call);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        ApiTestFixture f;
        f.signIn();
        f.server.enqueue(status, body);
        // Create and update return a different outcome type from delete, so only the error, which
        // they share, is kept.
        std::optional<QString> got;
        if (call == u"create")
            got =
                await(f.api().createProfile(QStringLiteral("a"), false, QStringLiteral("n"))).error;
        else if (call == u"update")
            got = await(f.api().updateProfile(QStringLiteral("p1"), QStringLiteral("a"), false,
                                              QStringLiteral("n")))
                      .error;
        else
            got = await(f.api().deleteProfile(QStringLiteral("p1"))).error;
        // The error is compared as an optional, so a call that succeeds by mistake leaves it unset
        // and fails here.
        QCOMPARE(got, std::optional<QString>(error));
    }

    // Either flag is enough: the second row has "success" false and is still a deletion because
    // "deleted" is true.
    void deleteSucceedsOnSuccessOrDeleted_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addRow("success") << QByteArray(R"({"success": true})");
        QTest::addRow("deleted") << QByteArray(R"({"success": false, "deleted": true})");
    }

    void deleteSucceedsOnSuccessOrDeleted() {
        QFETCH(QByteArray, body);
        ApiTestFixture f;
        f.signIn();
        f.server.enqueue(200, body);
        const ApiOutcome<bool> outcome = await(f.api().deleteProfile(QStringLiteral("p1")));
        QVERIFY(!outcome.failed());
        // The value must be true and not merely present, since a delete without a session yields
        // false with no error.
        QCOMPARE(outcome.value, std::optional<bool>(true));
        QCOMPARE(f.server.lastRequest().method, QByteArray("DELETE"));
        QCOMPARE(f.server.lastRequest().target, QByteArray("/api/user/profiles/p1"));
    }

    void faultsReachTheCallerWithTheirOwnText() {
        // Both 200 ms durations are far below the 3 s delay of the answer, so the call ends before
        // the answer comes.
        ApiTestFixture f({200ms, 200ms});
        f.signIn();
        ScriptedResponse late = ScriptedResponse::json(200, R"({"profile": {"id": "p1"}})");
        late.delay = 3s;
        f.server.enqueue(late);
        const ApiOutcome<AccountProfile> timedOut =
            await(f.api().createProfile(QStringLiteral("a"), false, QStringLiteral("n")));
        QVERIFY(timedOut.failed());
        // The wording is not the service's here, so the test asks only that there is some text to
        // show.
        QVERIFY(!timedOut.error->isEmpty());

        // Status 200 with a body that is no JSON has to fail too, not pass as a deletion.
        f.server.enqueue(200, "<html>oops</html>");
        const ApiOutcome<bool> notJson = await(f.api().deleteProfile(QStringLiteral("p1")));
        QVERIFY(notJson.failed());
        QVERIFY(!notJson.error->isEmpty());
    }

    // Without signIn() no error is reported: create gives neither error nor value, delete gives
    // false. Callers must therefore look at the value and not at failed() alone.
    void withoutSessionNothingIsSent() {
        ApiTestFixture f;
        const ApiOutcome<AccountProfile> created =
            await(f.api().createProfile(QStringLiteral("a"), false, QStringLiteral("n")));
        QVERIFY(!created.failed() && !created.value);
        const ApiOutcome<bool> deleted = await(f.api().deleteProfile(QStringLiteral("p1")));
        QVERIFY(!deleted.failed());
        QCOMPARE(deleted.value, std::optional<bool>(false));
        QVERIFY(f.server.requests().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestApiProfiles)
#include "tst_api_profiles.moc"
