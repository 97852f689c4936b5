// What every exchange with the service shares: headers and their order on the wire, the
// success status, the deadline on the whole exchange, body decoding and redirects.

#include "api_test_fixture.h"
#include "data/services/service_request.h"

#include <QTest>

using namespace kavex;
using namespace kavex::test;
using namespace std::chrono_literals;

namespace {

const QList<QByteArray> kOurHeaders{"Content-Type", "Authorization", "Accept", "User-Agent",
                                    "X-API-Token"};

// Holds exactly one valid item, so a list of size 1 means the answer was accepted and an empty
// list means it was dropped.
const QByteArray kOneItem = R"([{"_id": "m1", "title": "Uno", "type": "movie"}])";

// The most an answer of the service may carry.
constexpr qint64 kBodyLimit = 8 * 1024 * 1024;

} // namespace

// Most tests queue an answer on the fixture's scripted server, run an API call to its end with
// await, then look at the returned value and at what the server recorded. Failures reach API
// callers as an empty list or false, so the failing answers mostly carry valid content: then only
// the property under test can have emptied the result.
class TestRequestCore : public QObject {
    Q_OBJECT

private slots:
    void headersInOrderOnTheWire_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QList<QByteArray>>("expected");
        QTest::addRow("catalog GET")
            << "top10" << QList<QByteArray>{"Accept", "User-Agent", "X-API-Token"};
        QTest::addRow("signed-in GET")
            << "profiles"
            << QList<QByteArray>{"Authorization", "Accept", "User-Agent", "X-API-Token"};
        QTest::addRow("signed-in POST with body")
            << "createProfile"
            << QList<QByteArray>{"Content-Type", "Authorization", "Accept", "User-Agent",
                                 "X-API-Token"};
        QTest::addRow("signed-in DELETE")
            << "deleteProfile"
            << QList<QByteArray>{"Authorization", "Accept", "User-Agent", "X-API-Token"};
        // The token to check is an argument of the call. Even with a signed-in session, this
        // request must go out without Authorization.
        QTest::addRow("guest POST with body")
            << "validateToken"
            << QList<QByteArray>{"Content-Type", "Accept", "User-Agent", "X-API-Token"};
        // With no body to describe, Content-Type must be absent too.
        QTest::addRow("empty POST")
            << "activationCode" << QList<QByteArray>{"Accept", "User-Agent", "X-API-Token"};
    }

    void headersInOrderOnTheWire() {
        QFETCH(QString, call);
        QFETCH(QList<QByteArray>, expected);
        ApiTestFixture f;
        // Done for all rows, so a row without Authorization shows that the call itself leaves the
        // header out, not that there was no session.
        f.signIn(QStringLiteral("tok-abc"));
        f.server.enqueue(200, "{}");

        if (call == u"top10")
            await(f.api().getTop10Items());
        else if (call == u"profiles")
            await(f.api().getProfiles());
        else if (call == u"createProfile")
            await(f.api().createProfile(QStringLiteral("ra_solar"), false, QStringLiteral("Ana")));
        else if (call == u"deleteProfile")
            await(f.api().deleteProfile(QStringLiteral("p1")));
        else if (call == u"validateToken")
            await(f.api().validateToken(QStringLiteral("tok-abc")));
        else if (call == u"activationCode")
            await(f.api().generateActivationCode());

        // Makes lastRequest() certain to be the request of this call. It also catches a row whose
        // call name matches no branch above, since that leaves zero requests.
        QCOMPARE(f.server.requests().size(), 1);
        const RecordedRequest request = f.server.lastRequest();
        QCOMPARE(request.headerOrder(kOurHeaders), expected);
        QCOMPARE(request.header("Accept"), QByteArray("application/json"));
        QCOMPARE(request.header("User-Agent"), QByteArray(ApiTestFixture::kClientIdentifier));
        QCOMPARE(request.header("X-API-Token"), QByteArray(ApiTestFixture::kAccessValue));
        if (expected.contains("Authorization"))
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-abc"));
        if (expected.contains("Content-Type"))
            QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        // Each of our headers goes out once, whatever Qt adds around them.
        for (const QByteArray &name : kOurHeaders)
            QVERIFY(request.headerOrder({name}).size() <= 1);
    }

    void onlyStatus200IsSuccess_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("succeeds");
        QTest::addRow("200") << 200 << true;
        QTest::addRow("201") << 201 << false;
        QTest::addRow("204") << 204 << false;
        QTest::addRow("404") << 404 << false;
        QTest::addRow("500") << 500 << false;
    }

    void onlyStatus200IsSuccess() {
        QFETCH(int, status);
        QFETCH(bool, succeeds);
        ApiTestFixture f;
        // Except for 204, which has no body in HTTP, the failing rows send the same valid item as
        // the 200 row. A 201 must therefore give 0 items purely because of its status.
        f.server.enqueue(status, status == 204 ? QByteArray() : kOneItem);
        QCOMPARE(await(f.api().getTop10Items()).size(), succeeds ? 1 : 0);
    }

    void bodyIsUtf8WhateverTheCharsetSays() {
        ApiTestFixture f;
        ScriptedResponse response = ScriptedResponse::json(
            200, QStringLiteral(R"([{"_id": "m1", "title": "Acción en Añil"}])").toUtf8());
        // If this charset were obeyed, the two UTF-8 bytes of "ó" would turn into two Latin-1
        // characters and the title comparison would fail.
        response.headers = {{"Content-Type", "application/json; charset=iso-8859-1"}};
        f.server.enqueue(response);
        const QList<MediaItem> items = await(f.api().getTop10Items());
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].title, QStringLiteral("Acción en Añil"));
    }

    void bodyThatIsNotUtf8Fails() {
        ApiTestFixture f;
        // The byte 0xF3 is "ó" in Latin-1, but in UTF-8 it opens a four-byte sequence, and the "n"
        // after it cannot continue one. The JSON around it is well formed, so the expected empty
        // list shows that the answer is rejected as a whole, not patched with replacement
        // characters.
        f.server.enqueue(200, QByteArray(R"([{"_id": "m1", "title": "Acci)") + char(0xF3) +
                                  QByteArray(R"(n"}])"));
        QVERIFY(await(f.api().getTop10Items()).isEmpty());
    }

    void trickledAnswerIsCutAtTheDeadline() {
        // A server that keeps sending bytes never trips an inactivity timer; the deadline on
        // the whole exchange must still end it. The body is valid, so only the cut can fail it.
        ApiTestFixture f({400ms, 400ms});
        ScriptedResponse slow = ScriptedResponse::json(200, kOneItem);
        slow.trickleBytes = 1;
        slow.trickleInterval = 50ms; // about 2.5 s for the whole body
        f.server.enqueue(slow);
        QVERIFY(await(f.api().getTop10Items()).isEmpty());
        // Polled because the server may notice the closed connection a little after the client has
        // given up. The count shows that the client really hung up and did not merely stop
        // waiting.
        QTRY_COMPARE(f.server.abandonedCount(), 1);

        // The same trickle finishes well inside a longer deadline.
        ScriptedResponse quick = slow;
        // The 48 bytes of the item now go out in three pieces 10 ms apart, far below the 400 ms
        // limit.
        quick.trickleBytes = 16;
        quick.trickleInterval = 10ms;
        f.server.enqueue(quick);
        QCOMPARE(await(f.api().getTop10Items()).size(), 1);
    }

    void oversizedAnswerIsCutShort_data() {
        QTest::addColumn<bool>("declared");
        QTest::addColumn<qint64>("bodySize");
        QTest::addColumn<qint64>("declaredSize");
        QTest::addColumn<bool>("accepted");
        // Declared: refused from its Content-Length, before the body (which never comes).
        QTest::addRow("declared past the limit") << true << qint64(2) << kBodyLimit + 1 << false;
        // The limit itself is allowed: 8388608 bytes pass, and one byte more is refused.
        QTest::addRow("declared at the limit") << true << kBodyLimit << kBodyLimit << true;
        // Undeclared (the body ends when the server closes): counted as it arrives.
        QTest::addRow("undeclared past the limit") << false << kBodyLimit * 4 << qint64(0) << false;
        QTest::addRow("undeclared at the limit") << false << kBodyLimit << qint64(0) << true;
    }

    void oversizedAnswerIsCutShort() {
        QFETCH(bool, declared);
        QFETCH(qint64, bodySize);
        QFETCH(qint64, declaredSize);
        QFETCH(bool, accepted);
        ApiTestFixture f;
        // The body is only blanks because its size is what counts. It is not a JSON list, so the
        // accepted rows are checked on the raw ServiceResponse and not through the API.
        ScriptedResponse answer = ScriptedResponse::json(200, QByteArray(bodySize, ' '));
        if (declared) {
            answer.headers.append({"Content-Length", QByteArray::number(declaredSize)});
        } else {
            answer.closeAfterBody = true;
            // Far more than the socket buffers hold, so the server is still sending at the cut.
            answer.trickleBytes = 1024 * 1024;
            // At 1 MiB per 10 ms, the 32 MiB body needs about 320 ms, far less than the 4 s
            // deadline below, so the deadline should not be what ends the exchange.
            answer.trickleInterval = 10ms;
        }
        f.server.enqueue(answer);

        ServiceRequest request;
        request.url = f.server.baseUrl() + QStringLiteral("/api/top10");
        // The upper bound for the declared row past the limit: only 2 bytes of the promised
        // 8388609 are sent, so a client that waited for the rest would end here as timed out.
        request.deadline = 4s;
        const ServiceResponse response = await(sendServiceRequest(&f.network, request));
        if (accepted) {
            QVERIFY(response.isOk());
            QCOMPARE(response.body.size(), bodySize);
            return;
        }
        QVERIFY(!response.completed());
        // Separates a cut for size from a cut by the deadline, which would also leave the exchange
        // incomplete.
        QVERIFY(!response.timedOut);
        // Only asked of the undeclared row, where the server still has data to send when the
        // client leaves.
        if (!declared)
            QTRY_COMPARE(f.server.abandonedCount(), 1);

        // Callers see it as any other failed exchange.
        f.server.enqueue(answer);
        QVERIFY(await(f.api().getTop10Items()).isEmpty());
    }

    void deviceReportHasItsOwnShorterDeadline() {
        // The server answers before the general deadline but after the report's own: only the
        // shorter limit makes the client hang up first.
        ApiTestFixture f({10s, 300ms});
        f.signIn();
        ScriptedResponse slow = ScriptedResponse::json(200, "{}");
        // Lies between the two limits: longer than the report's 300 ms, shorter than the general
        // 10 s.
        slow.delay = 2s;
        f.server.enqueue(slow);
        await(f.api().syncCurrentDeviceInfo());
        QCOMPARE(f.server.requests().size(), 1);
        // The 1 s limit matters. The call gives up after about 300 ms, so this poll ends at about
        // 1.3 s, before the answer is due at 2 s. A longer wait could no longer tell the short
        // deadline from a normal end.
        QTRY_COMPARE_WITH_TIMEOUT(f.server.abandonedCount(), 1, 1000);
    }

    void answerAfter21SecondsIsIgnored() {
        // The one real-time case: the production deadline of 20 s.
        ApiTestFixture f(ServiceTimeouts{});
        ScriptedResponse late = ScriptedResponse::json(200, kOneItem);
        // One second past the deadline. The body is valid, so an empty list can only come from the
        // answer being too late.
        late.delay = 21s;
        f.server.enqueue(late);
        QVERIFY(await(f.api().getTop10Items()).isEmpty());
        // A timed-out call is not sent again.
        QCOMPARE(f.server.requests().size(), 1);
        QTRY_COMPARE(f.server.abandonedCount(), 1);
    }

    void redirectToAnotherOriginIsNotFollowed() {
        ApiTestFixture f;
        f.signIn(QStringLiteral("tok-abc"));
        // A second server has its own port, which already makes it another origin. It offers a
        // valid profile, so following the redirect would show both in the returned list and in the
        // recorded requests.
        ScriptedHttpServer elsewhere;
        QVERIFY(elsewhere.listen());
        elsewhere.enqueue(200, R"({"profiles": [{"id": "p9"}]})");
        ScriptedResponse redirect = ScriptedResponse::json(302, QByteArray());
        redirect.headers = {{"Location", (elsewhere.baseUrl() + "/api/user/profiles").toUtf8()}};
        f.server.enqueue(redirect);

        QVERIFY(await(f.api().getProfiles()).isEmpty());
        // The original request carries the session's token, so nothing at all may arrive at the
        // other server.
        QVERIFY(elsewhere.requests().isEmpty());
    }

    void dotSegmentIdentifierIsNeverSent_data() {
        QTest::addColumn<QString>("id");
        QTest::addRow("dot") << ".";
        QTest::addRow("dot dot") << "..";
    }

    void dotSegmentIdentifierIsNeverSent() {
        // A path segment of dots would make the server climb to the parent endpoint.
        QFETCH(QString, id);
        ApiTestFixture f;
        f.signIn();
        // The dots are tried in both positions, here as the item and below as the profile. No
        // answer is queued because both calls must fail before a request is sent.
        QVERIFY(!await(f.api().removeFromProfileHistory(QStringLiteral("p1"), id)));
        QVERIFY(await(f.api().getProfileHistory(id)).isEmpty());
        QVERIFY(f.server.requests().isEmpty());
    }

    void jsonBodyKeepsItsKeyOrder() {
        ApiTestFixture f;
        f.signIn(QStringLiteral("tok-abc"));
        f.server.enqueue(200, R"({"success": true})");
        await(f.api().linkDeviceWithCode(QStringLiteral("ab12"), QStringLiteral("Sala"),
                                         QStringLiteral("tv")));
        // Compared as raw bytes, since parsing would lose the order. QJsonObject sorts its keys
        // and would put device_name and device_type before token. The line also fixes how the code
        // is built: "ab12" is put in upper case and prefixed, giving "KVX-AB12".
        QCOMPARE(f.server.lastRequest().body,
                 QByteArray(R"({"code":"KVX-AB12","token":"tok-abc","device_name":"Sala",)"
                            R"("device_type":"tv"})"));
    }
};

QTEST_GUILESS_MAIN(TestRequestCore)
#include "tst_request_core.moc"
