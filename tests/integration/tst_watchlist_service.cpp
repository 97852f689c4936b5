// The watchlist store: order and identity of entries, per-profile keys, mirroring to the
// service, and the sync, where the server's list wins except for changes it may not hold yet.

#include "data/services/watchlist_service.h"
#include "store_test_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace kavex;
using namespace kavex::test;
using namespace std::chrono_literals;

namespace {

const QString kBareKey = QString::fromLatin1(WatchlistService::kStoreKey);
const QString kP1Key = kBareKey + QStringLiteral("_p1");

WatchlistService &watchlist() {
    return WatchlistService::instance();
}

MediaItem title(const QString &id, const QString &name = QString()) {
    MediaItem item;
    item.id = id;
    item.title = name.isEmpty() ? QStringLiteral("Título ") + id : name;
    item.type = QStringLiteral("series");
    item.genres = {QStringLiteral("Acción")};
    item.rating = QStringLiteral("7.5");
    return item;
}

QStringList ids(const QList<MediaItem> &items) {
    QStringList list;
    for (const MediaItem &item : items)
        list.append(item.id);
    return list;
}

QByteArray storedList(const QStringList &titleIds) {
    QJsonArray array;
    for (const QString &id : titleIds)
        array.append(title(id).toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

/// The service takes every change at once and gives `titleIds` as its list after `delay`.
void serveList(StoreTestFixture &f, const QStringList &titleIds,
               std::chrono::milliseconds delay = 0ms) {
    const QByteArray list = R"({"watchlist": )" + storedList(titleIds) + "}";
    f.api.server.setResponder([list, delay](const RecordedRequest &request) {
        const bool fetch = request.method == "GET";
        ScriptedResponse answer = ScriptedResponse::json(200, fetch ? list : "{}");
        answer.delay = fetch ? delay : 0ms;
        return std::optional(answer);
    });
}

void toggleEach(const QStringList &titleIds) {
    for (const QString &id : titleIds)
        await(watchlist().toggleWatchlist(title(id)));
}

} // namespace

class TestWatchlistService : public QObject {
    Q_OBJECT

private slots:
    void addingMovesToTheFrontWithoutDuplicates() {
        StoreTestFixture f;
        await(watchlist().addToWatchlist(title("a")));
        await(watchlist().addToWatchlist(title("b")));
        await(watchlist().addToWatchlist(title("a", QStringLiteral("Nuevo nombre"))));

        const QList<MediaItem> items = await(watchlist().getWatchlist());
        QCOMPARE(ids(items), (QStringList{"a", "b"}));
        QCOMPARE(items[0].title, QStringLiteral("Nuevo nombre"));
        QCOMPARE(items[0], title("a", QStringLiteral("Nuevo nombre")));
    }

    void withoutProfileUsesTheBareKeyAndSendsNothing() {
        StoreTestFixture f;
        await(watchlist().addToWatchlist(title("a")));
        await(watchlist().addToWatchlist(title("b")));
        await(watchlist().removeFromWatchlist(QStringLiteral("a")));
        QVERIFY(await(watchlist().toggleWatchlist(title("c"))));
        QCOMPARE(ids(await(watchlist().syncWithServer())), (QStringList{"c", "b"}));

        QCOMPARE(f.storedArray(kBareKey).size(), 2);
        QVERIFY(f.settleAt(0));
    }

    void profilesNeverMix() {
        StoreTestFixture f;
        f.activate(QStringLiteral("p"));
        await(watchlist().addToWatchlist(title("a")));
        f.activate(QStringLiteral("q"));
        await(watchlist().addToWatchlist(title("b")));
        QVERIFY(!await(watchlist().isInWatchlist(QStringLiteral("a"))));

        QCOMPARE(ids(await(watchlist().getWatchlist(QStringLiteral("p")))), QStringList{"a"});
        QCOMPARE(f.storedArray(kBareKey + QStringLiteral("_p")).size(), 1);
        QCOMPARE(f.storedArray(kBareKey + QStringLiteral("_q")).size(), 1);
        QVERIFY(!f.preferences.readText(kBareKey));
    }

    void changesAreMirroredToTheService() {
        StoreTestFixture f;
        f.activate(QStringLiteral("p1"));
        const MediaItem item = title("t1");

        QVERIFY(await(watchlist().toggleWatchlist(item)));
        QVERIFY(await(watchlist().isInWatchlist(QStringLiteral("t1"))));
        QVERIFY(f.settleAt(1));
        const RecordedRequest added = f.api.server.lastRequest();
        QCOMPARE(added.method, QByteArray("POST"));
        QCOMPARE(added.target, QByteArray("/api/user/profiles/p1/watchlist"));
        QCOMPARE(QJsonDocument::fromJson(added.body).object(), item.toJson());

        QVERIFY(!await(watchlist().toggleWatchlist(item)));
        QVERIFY(await(watchlist().getWatchlist()).isEmpty());
        QVERIFY(f.settleAt(2));
        QCOMPARE(f.api.server.lastRequest().method, QByteArray("DELETE"));
        QCOMPARE(f.api.server.lastRequest().target,
                 QByteArray("/api/user/profiles/p1/watchlist/t1"));
    }

    void toggleTwiceRestoresTheListApartFromOrder() {
        StoreTestFixture f;
        f.store(kBareKey, storedList({"a", "b", "c"}));
        await(watchlist().toggleWatchlist(title("b")));
        await(watchlist().addToWatchlist(title("d")));
        await(watchlist().toggleWatchlist(title("b")));
        QCOMPARE(ids(await(watchlist().getWatchlist())), (QStringList{"b", "d", "a", "c"}));
    }

    void emptyIdIsNeverInTheList() {
        StoreTestFixture f;
        f.store(kBareKey, storedList({"", "a"}));
        QVERIFY(!await(watchlist().isInWatchlist(QString())));
        QVERIFY(await(watchlist().isInWatchlist(QStringLiteral("a"))));
    }

    void syncReplacesOnlyWithANonEmptyServerList_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("expected");
        const QStringList device{"d1", "d2", "d3"};
        QTest::addRow("empty server list") << 200 << QByteArray(R"({"watchlist": []})") << device;
        QTest::addRow("server failure") << 500 << QByteArray("{}") << device;
        QTest::addRow("one bad element")
            << 200 << QByteArray(R"({"watchlist": [{"_id": "s1"}, 2]})") << device;
        QTest::addRow("two server entries")
            << 200 << QByteArray(R"({"watchlist": [{"_id": "s2"}, {"_id": "s1"}]})")
            << QStringList{"s2", "s1"};
    }

    void syncReplacesOnlyWithANonEmptyServerList() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, expected);
        StoreTestFixture f;
        f.activate(QStringLiteral("p1"));
        f.store(kBareKey + QStringLiteral("_p1"), storedList({"d1", "d2", "d3"}));
        f.api.server.enqueue(status, body);

        QCOMPARE(ids(await(watchlist().syncWithServer())), expected);
        QCOMPARE(ids(await(watchlist().getWatchlist())), expected);
        QVERIFY(f.settleAt(1)); // the fetch only: a sync never writes to the service
        QCOMPARE(f.api.server.lastRequest().method, QByteArray("GET"));
    }

    void listKeepsItsCap() {
        // A server list longer than the cap keeps its first entries, in order.
        constexpr int kCap = 2000;
        StoreTestFixture f;
        f.activate(QStringLiteral("p1"));
        QJsonArray server;
        for (int i = 0; i < kCap + 5; ++i)
            server.append(title(QStringLiteral("s%1").arg(i)).toJson());
        f.api.server.enqueue(
            200, QJsonDocument(QJsonObject{{"watchlist", server}}).toJson(QJsonDocument::Compact));
        const QStringList synced = ids(await(watchlist().syncWithServer()));
        QCOMPARE(synced.size(), kCap);
        QCOMPARE(synced.last(), QStringLiteral("s%1").arg(kCap - 1));
        QCOMPARE(ids(await(watchlist().getWatchlist())), synced);

        // A title added to a full list pushes the oldest out.
        await(watchlist().addToWatchlist(title("new")));
        const QStringList after = ids(await(watchlist().getWatchlist()));
        QCOMPARE(after.size(), kCap);
        QCOMPARE(after.first(), QStringLiteral("new"));
        QCOMPARE(after.last(), QStringLiteral("s%1").arg(kCap - 2));
    }

    void changesReachTheServiceInOrderBeforeASyncFetches() {
        // A slow answer to the first change must hold back the removal behind it and the sync's
        // fetch, or the service would end up with the title, and so would the device.
        StoreTestFixture f;
        f.activate(QStringLiteral("p1"));
        ScriptedResponse slow = ScriptedResponse::json(200, "{}");
        slow.delay = std::chrono::milliseconds(300);
        f.api.server.enqueue(slow);
        f.api.server.enqueue(200, "{}");
        f.api.server.enqueue(200, R"({"watchlist": [{"_id": "s9"}]})");

        await(watchlist().addToWatchlist(title("a")));
        await(watchlist().removeFromWatchlist(QStringLiteral("a")));
        QCOMPARE(ids(await(watchlist().syncWithServer())), QStringList{"s9"});

        QStringList methods;
        for (const RecordedRequest &request : f.api.server.requests())
            methods.append(QString::fromLatin1(request.method));
        QCOMPARE(methods, (QStringList{"POST", "DELETE", "GET"}));
    }

    void syncKeepsTogglesMadeWhileItFetches_data() {
        QTest::addColumn<QStringList>("toggles");
        QTest::addColumn<QStringList>("expected");
        // The device holds [a, b, c]; the service's list drops c and adds d (another device).
        QTest::addRow("nothing toggled") << QStringList() << QStringList{"a", "b", "d"};
        QTest::addRow("toggled on") << QStringList{"n"} << QStringList{"n", "a", "b", "d"};
        QTest::addRow("toggled off") << QStringList{"a"} << QStringList{"b", "d"};
        QTest::addRow("on and off again") << QStringList{"n", "n"} << QStringList{"a", "b", "d"};
        QTest::addRow("off and on again") << QStringList{"b", "b"} << QStringList{"b", "a", "d"};
    }

    void syncKeepsTogglesMadeWhileItFetches() {
        QFETCH(QStringList, toggles);
        QFETCH(QStringList, expected);
        StoreTestFixture f;
        f.activate(QStringLiteral("p1"));
        f.store(kP1Key, storedList({"a", "b", "c"}));
        // The toggles' mirrors are answered before the list, which the service read earlier.
        serveList(f, {"a", "b", "d"}, 300ms);

        auto sync = watchlist().syncWithServer();
        QTRY_COMPARE(f.api.server.requests().size(), 1);
        toggleEach(toggles);
        QCOMPARE(ids(await(std::move(sync))), expected);
        QCOMPARE(ids(await(watchlist().getWatchlist())), expected);
    }

    void syncKeepsChangesTheServiceNeverGot_data() {
        QTest::addColumn<QStringList>("offline"); // toggled while the service is out of reach
        QTest::addColumn<QStringList>("online");  // toggled once it answers again
        QTest::addColumn<QStringList>("server");
        QTest::addColumn<QStringList>("expected");
        // The device holds [a, b].
        QTest::addRow("added") << QStringList{"n"} << QStringList() << QStringList{"a", "b"}
                               << QStringList{"n", "a", "b"};
        QTest::addRow("removed") << QStringList{"b"} << QStringList() << QStringList{"a", "b"}
                                 << QStringList{"a"};
        // Once a later change to the title reached the service, the service's list is the truth
        // for it again: here another device removed it since.
        QTest::addRow("added back online, then removed elsewhere")
            << QStringList{"b"} << QStringList{"b"} << QStringList{"a"} << QStringList{"a"};
    }

    void syncKeepsChangesTheServiceNeverGot() {
        QFETCH(QStringList, offline);
        QFETCH(QStringList, online);
        QFETCH(QStringList, server);
        QFETCH(QStringList, expected);
        StoreTestFixture f;
        f.activate(QStringLiteral("p1"));
        f.store(kP1Key, storedList({"a", "b"}));
        const ServiceReachability &reachability = f.api.api().reachability();
        const quint64 failures = reachability.failureMark();

        f.api.server.stopListening();
        toggleEach(offline);
        QTRY_COMPARE(reachability.failureMark(), failures + offline.size());
        QVERIFY(f.api.server.resumeListening());
        serveList(f, server);
        toggleEach(online);

        QCOMPARE(ids(await(watchlist().syncWithServer())), expected);
        QCOMPARE(ids(await(watchlist().getWatchlist())), expected);
    }

    void unreadableStoredTextReadsAsEmpty_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addRow("not JSON") << QByteArray("[{");
        QTest::addRow("an object") << QByteArray(R"({"_id": "a"})");
        QTest::addRow("element not an object") << QByteArray(R"([{"_id": "a"}, "b"])");
    }

    void unreadableStoredTextReadsAsEmpty() {
        QFETCH(QByteArray, text);
        StoreTestFixture f;
        f.store(kBareKey, text);
        QVERIFY(await(watchlist().getWatchlist()).isEmpty());
        QVERIFY(!await(watchlist().isInWatchlist(QStringLiteral("a"))));
        // Reading leaves the text alone; the next change overwrites it.
        QCOMPARE(f.preferences.readText(kBareKey)->toUtf8(), text);
        await(watchlist().addToWatchlist(title("n")));
        QCOMPARE(ids(await(watchlist().getWatchlist())), QStringList{"n"});
    }
};

QTEST_GUILESS_MAIN(TestWatchlistService)
#include "tst_watchlist_service.moc"
