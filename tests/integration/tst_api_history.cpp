// History and watchlist of a viewer profile.

#include "api_test_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace kavex;
using namespace kavex::test;

// Runs the history and watchlist calls of a profile against a scripted server and checks both the
// request sent and the value returned. Each test function builds its own fixture, so no session,
// answer or recorded request carries over to the next. Within one, the order is fixed: sign in,
// enqueue the answer, await the call, then look at what the server recorded. Reads give the
// complete list or an empty one, and writes report true only for status 200. Without a session or
// a needed id, a call stops before reaching the network.
class TestApiHistory : public QObject {
    Q_OBJECT

private slots:
    // Each row names a call for requests() and the method and target it must produce. The last
    // column tells whether a Content-Type header is expected, which holds only for the two POST
    // rows.
    void requests_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<bool>("jsonBody");
        QTest::addRow("history") << "getHistory" << QByteArray("GET")
                                 << QByteArray("/api/user/profiles/p1/history") << false;
        QTest::addRow("save history") << "saveHistory" << QByteArray("POST")
                                      << QByteArray("/api/user/profiles/p1/history") << true;
        QTest::addRow("remove by catalog id")
            << "removeHistory" << QByteArray("DELETE")
            << QByteArray("/api/user/profiles/p1/history/abc123") << false;
        // An entry without catalog id is removed by its stream link: one encoded segment, so
        // the link's "/", "?" and "&" can neither reach another path nor add a query.
        QTest::addRow("remove by stream link")
            << "removeHistoryLink" << QByteArray("DELETE")
            << QByteArray("/api/user/profiles/p1/history/"
                          "https%3A%2F%2Fcdn.example%2Fv%2F1.mkv%3Fsig%3Dx%26a%3D..%2F")
            << false;
        // Clearing uses the path of a single removal without its last segment, so that segment
        // alone separates deleting one entry from deleting them all.
        QTest::addRow("clear history") << "clearHistory" << QByteArray("DELETE")
                                       << QByteArray("/api/user/profiles/p1/history") << false;
        QTest::addRow("watchlist") << "getWatchlist" << QByteArray("GET")
                                   << QByteArray("/api/user/profiles/p1/watchlist") << false;
        QTest::addRow("add to watchlist") << "addWatchlist" << QByteArray("POST")
                                          << QByteArray("/api/user/profiles/p1/watchlist") << true;
        // The title's id is "t/9"; its slash is encoded so that it stays one segment.
        QTest::addRow("remove from watchlist")
            << "removeWatchlist" << QByteArray("DELETE")
            << QByteArray("/api/user/profiles/p1/watchlist/t%2F9") << false;
    }

    void requests() {
        QFETCH(QString, call);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(bool, jsonBody);
        ApiTestFixture f;
        f.signIn(QStringLiteral("tok-h"));
        // The status has to be 200, as the write calls would report failure for any other.
        f.server.enqueue(200, "{}");
        const QString profile = QStringLiteral("p1");
        WatchHistoryItem entry;
        entry.mediaId = QStringLiteral("abc123");
        entry.rawUrl = QStringLiteral("https://cdn.example/v/1.mkv");
        entry.positionMillis = 5000;
        MediaItem title;
        title.id = QStringLiteral("t/9");

        ApiService &api = f.api();
        // Starts as true because the two reads return no success flag and leave it untouched. A
        // key that matches no branch also gets past this check, and the request count catches it.
        bool written = true;
        if (call == u"getHistory")
            await(api.getProfileHistory(profile));
        else if (call == u"saveHistory")
            written = await(api.saveProfileHistory(profile, entry));
        else if (call == u"removeHistory")
            written = await(api.removeFromProfileHistory(profile, QStringLiteral("abc123")));
        else if (call == u"removeHistoryLink")
            written = await(api.removeFromProfileHistory(
                profile, QStringLiteral("https://cdn.example/v/1.mkv?sig=x&a=../")));
        else if (call == u"clearHistory")
            written = await(api.clearProfileHistory(profile));
        else if (call == u"getWatchlist")
            await(api.getProfileWatchlist(profile));
        else if (call == u"addWatchlist")
            written = await(api.addToProfileWatchlist(profile, title));
        else if (call == u"removeWatchlist")
            written = await(api.removeFromProfileWatchlist(profile, title.id));

        QVERIFY(written);
        QCOMPARE(f.server.requests().size(), 1);
        const RecordedRequest request = f.server.lastRequest();
        QCOMPARE(request.method, method);
        QCOMPARE(request.target, target);
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-h"));
        // Checks both directions: POST must send the header, GET and DELETE must not.
        QCOMPARE(request.hasHeader("Content-Type"), jsonBody);
        // Comparing parsed objects ignores key order and spacing. The body must equal the item's
        // own toJson(), with nothing added or left out; a body that is not JSON would parse to an
        // empty object and fail.
        if (call == u"saveHistory")
            QCOMPARE(QJsonDocument::fromJson(request.body).object(), entry.toJson());
        if (call == u"addWatchlist")
            QCOMPARE(QJsonDocument::fromJson(request.body).object(), title.toJson());
    }

    // A count of 0 stands for an empty history as well as for a refused answer, since the caller
    // gets the same empty list for both.
    void readsKeepTheWholeListOrNothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");
        // The NaN duration is tolerated, so both entries survive; the second also shows that
        // position and duration may be absent.
        QTest::addRow("two entries") << 200 << QByteArray(R"({"history": [
            {"mediaId": "a", "rawUrl": "u1", "positionMillis": 1000, "durationMillis": NaN},
            {"mediaId": "b", "rawUrl": "u2"}]})")
                                     << 2;
        QTest::addRow("empty") << 200 << QByteArray(R"({"history": []})") << 0;
        QTest::addRow("not an array") << 200 << QByteArray(R"({"history": {}})") << 0;
        // The body is valid, but the status is not 200, so its entry is ignored.
        QTest::addRow("status 201") << 201 << QByteArray(R"({"history": [{"mediaId": "a"}]})") << 0;
        QTest::addRow("element not an object")
            << 200 << QByteArray(R"({"history": [{"mediaId": "a"}, 3]})") << 0;
        // "soon" is no number, so this entry cannot be read and the whole list is dropped with it.
        QTest::addRow("element that cannot be read")
            << 200 << QByteArray(R"({"history": [{"mediaId": "a", "positionMillis": "soon"}]})")
            << 0;
        // The list must sit under "history"; a bare one is refused, although getContents() accepts
        // that shape.
        QTest::addRow("bare list") << 200 << QByteArray(R"([{"mediaId": "a"}])") << 0;
    }

    // The sign-in is essential: without a session nothing is sent, and the rows expecting 0 would
    // pass without their body ever being read.
    void readsKeepTheWholeListOrNothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        ApiTestFixture f;
        f.signIn();
        f.server.enqueue(status, body);
        QCOMPARE(await(f.api().getProfileHistory(QStringLiteral("p1"))).size(), count);
    }

    // The first read shows that a valid watchlist arrives. The second adds a 7 next to a valid
    // title and loses both, the same rule as for history.
    void watchlistReadFailsOnANumberElement() {
        ApiTestFixture f;
        f.signIn();
        f.server.enqueue(200, R"({"watchlist": [{"_id": "t1", "title": "Uno"}]})");
        const QList<MediaItem> titles = await(f.api().getProfileWatchlist(QStringLiteral("p1")));
        QCOMPARE(titles.size(), 1);
        QCOMPARE(titles[0].title, QStringLiteral("Uno"));
        f.server.enqueue(200, R"({"watchlist": [{"_id": "t1"}, 7]})");
        QVERIFY(await(f.api().getProfileWatchlist(QStringLiteral("p1"))).isEmpty());
    }

    // 201 and 204 are successes in HTTP terms, yet both are reported as failures here.
    void writesSucceedOnlyOn200() {
        ApiTestFixture f;
        f.signIn();
        f.server.enqueue(201, "{}");
        QVERIFY(!await(f.api().clearProfileHistory(QStringLiteral("p1"))));
        f.server.enqueue(204, "");
        QVERIFY(
            !await(f.api().removeFromProfileWatchlist(QStringLiteral("p1"), QStringLiteral("t1"))));
        // The body plays no part in the result: this text is not JSON, and the 200 alone makes the
        // call succeed.
        f.server.enqueue(200, "not json at all");
        QVERIFY(
            await(f.api().removeFromProfileWatchlist(QStringLiteral("p1"), QStringLiteral("t1"))));
    }

    // The first three calls have a profile id but no session. After signing in, the other four
    // each lack an id, so every refusal has a single cause for its kind of call.
    void missingSessionOrIdsSendNothing() {
        ApiTestFixture f;
        QVERIFY(await(f.api().getProfileHistory(QStringLiteral("p1"))).isEmpty());
        QVERIFY(!await(f.api().saveProfileHistory(QStringLiteral("p1"), WatchHistoryItem())));
        QVERIFY(!await(f.api().addToProfileWatchlist(QStringLiteral("p1"), MediaItem())));
        f.signIn();
        QVERIFY(await(f.api().getProfileWatchlist(QString())).isEmpty());
        QVERIFY(!await(f.api().clearProfileHistory(QString())));
        // Sent with an empty id, this DELETE would differ from the one that clears the whole
        // history only by a trailing slash.
        QVERIFY(!await(f.api().removeFromProfileHistory(QStringLiteral("p1"), QString())));
        QVERIFY(!await(f.api().removeFromProfileWatchlist(QStringLiteral("p1"), QString())));
        // Checked last so that it covers all seven calls; their return values alone could also
        // come from a failed request.
        QVERIFY(f.server.requests().isEmpty());
    }
};

// The moc include below has to stay: the Q_OBJECT class is defined in this source file, so its
// generated code must be compiled along with it.
QTEST_GUILESS_MAIN(TestApiHistory)
#include "tst_api_history.moc"
