// The watch history store: what a save keeps, what it mirrors to the service, how the server's
// copy takes over while changes it may not hold yet stay, and that overlapping operations lose
// nothing.

#include "data/services/watch_history_service.h"
#include "store_test_fixture.h"

#include <QCoroTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace kavex;
using namespace kavex::test;
using namespace std::chrono_literals;

namespace {

// History is stored under this key as it stands while no profile is active, and with "_" and the
// profile's id appended once there is one.
const QString kBareKey = QString::fromLatin1(WatchHistoryService::kStoreKey);
const QString kP1Key = kBareKey + QStringLiteral("_p1");
constexpr qint64 kTwoHours = 2 * 3600 * 1000;

WatchHistoryService &history() {
    return WatchHistoryService::instance();
}

// updatedAt is left unset, and a saved entry gets its time from the service class. Tests that need
// a particular time build their entries with entryJson instead.
WatchHistoryItem progress(const QString &mediaId, const QString &rawUrl, qint64 positionMillis,
                          qint64 durationMillis = kTwoHours) {
    WatchHistoryItem item;
    item.mediaId = mediaId;
    item.title = QStringLiteral("Título ") + mediaId;
    item.type = QStringLiteral("series");
    item.rawUrl = rawUrl;
    item.positionMillis = positionMillis;
    item.durationMillis = durationMillis;
    item.genres = {QStringLiteral("Drama")};
    return item;
}

QStringList rawUrls(const QList<WatchHistoryItem> &entries) {
    QStringList urls;
    for (const WatchHistoryItem &entry : entries)
        urls.append(entry.rawUrl);
    return urls;
}

// The link doubles as the catalogue id, so entries with different links count as different titles
// and do not replace each other.
QByteArray entryJson(const QString &rawUrl, qint64 position, qint64 duration,
                     const QString &updatedAt) {
    WatchHistoryItem item = progress(rawUrl, rawUrl, position, duration);
    item.updatedAt = QDateTime::fromString(updatedAt, Qt::ISODate);
    return QJsonDocument(item.toJson()).toJson(QJsonDocument::Compact);
}

// The strings are taken by value because the coroutine goes on after the caller's expression has
// ended, when references to temporaries would dangle. Positions rise by 10000 per save, so six
// saves end at 60000, the value the overlap test looks for.
QCoro::Task<void> saveSeveralTimes(QString mediaId, QString rawUrl, int times) {
    for (int i = 1; i <= times; ++i) {
        QCoro::Task<void> save = history().saveProgress(progress(mediaId, rawUrl, 10000 * i));
        co_await save;
        QCoro::Task<void> pause = QCoro::sleepFor(3ms);
        co_await pause;
    }
}

QCoro::Task<void> saveThenRemove(QString rawUrl) {
    QCoro::Task<void> save = history().saveProgress(progress(QStringLiteral("gone"), rawUrl, 9000));
    co_await save;
    // The pause hands control back to the event loop between the save and the removal, so that
    // other running operations can slip in between.
    QCoro::Task<void> pause = QCoro::sleepFor(5ms);
    co_await pause;
    QCoro::Task<void> removal = history().removeItem(rawUrl);
    co_await removal;
}

// In the sync's cases a link names its title by its first letter: "s4" and "s5" are two episodes
// of the series "s", "a" is a film.
QByteArray historyList(const QStringList &urls) {
    QJsonArray array;
    for (const QString &url : urls)
        array.append(progress(url.left(1), url, 9000).toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

/// The service takes every change at once and gives `urls` as its list after `delay`.
void serveHistory(StoreTestFixture &f, const QStringList &urls,
                  std::chrono::milliseconds delay = 0ms) {
    // The answer is built once and captured by value. It therefore stays the same whatever the
    // device sends afterwards, like a list the service read before the change reached it.
    const QByteArray list = R"({"history": )" + historyList(urls) + "}";
    f.api.server.setResponder([list, delay](const RecordedRequest &request) {
        // A GET is the sync fetching the list. The mirrored changes use POST and DELETE and get an
        // empty object without delay, so a change can be acknowledged while the list is still on
        // its way.
        const bool fetch = request.method == "GET";
        ScriptedResponse answer = ScriptedResponse::json(200, fetch ? list : "{}");
        answer.delay = fetch ? delay : 0ms;
        return std::optional(answer);
    });
}

// Differs from the 9000 that historyList gives its entries, so a position shows whether an entry
// came from the save or from the service's older copy.
constexpr qint64 kSavedPosition = 60000;

/// "save <link>" (to kSavedPosition), "finish <link>", "remove <link>" or "clear"; empty does
/// nothing.
void makeChange(const QString &what) {
    // Takes everything after the first space: "save s5" gives "s5", while "clear" and the empty
    // string give an empty link. The empty string matches none of the branches below, so it
    // changes nothing.
    const QString url = what.section(u' ', 1);
    if (what.startsWith(u"save"))
        await(history().saveProgress(progress(url.left(1), url, kSavedPosition)));
    else if (what.startsWith(u"finish"))
        await(history().saveProgress(progress(url.left(1), url, kTwoHours - 1000)));
    else if (what.startsWith(u"remove"))
        await(history().removeItem(url));
    else if (what == u"clear")
        await(history().clearAll());
}

/// The entries in force are `expected`, and a link saved by `change` holds the saved position.
void verifySynced(const QList<WatchHistoryItem> &synced, const QString &change,
                  const QStringList &expected) {
    QCOMPARE(rawUrls(synced), expected);
    // What the sync returns must also be what the store holds afterwards, otherwise a screen using
    // the result would differ from one that reads the history again.
    QCOMPARE(await(history().getAll()), synced);
    for (const WatchHistoryItem &entry : synced) {
        // For the change "save a", the entry a must hold 60000 and not the 9000 of the service's
        // copy. Other kinds of change match no entry here, so for them the order and the links are
        // the whole check.
        if (change == QStringLiteral("save ") + entry.rawUrl)
            QCOMPARE(entry.positionMillis, kSavedPosition);
    }
}

} // namespace

class TestWatchHistoryService : public QObject {
    Q_OBJECT

private slots:
    // The rows sit on both sides of each limit. 1500 ms is too early to keep and 2001 ms is
    // enough. 960000 of 1000000 is 96 percent and counts as finished although 40 s remain, while
    // exactly 95 percent is still kept.
    void saveThresholds_data() {
        QTest::addColumn<QString>("mediaId");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QByteArray>("request"); // method and target of the mirror, or empty
        const QByteArray history = "/api/user/profiles/p1/history";
        QTest::addRow("1500 ms into a film")
            << "m1" << qint64(1500) << kTwoHours << false << QByteArray();
        QTest::addRow("2001 ms into a film")
            << "m1" << qint64(2001) << kTwoHours << true << "POST " + history;
        // 1:45:10 of 1:45:20.
        QTest::addRow("ten seconds left")
            << "m1" << qint64(6310000) << qint64(6320000) << false << "DELETE " + history + "/m1";
        QTest::addRow("96 percent of a long film")
            << "m1" << qint64(960000) << qint64(1000000) << false << "DELETE " + history + "/m1";
        QTest::addRow("95 percent is not finished")
            << "m1" << qint64(950000) << qint64(1000000) << true << "POST " + history;
        // Without a catalogue id the link takes its place in the DELETE path, so the service can
        // still be told which title was finished.
        QTest::addRow("finished without catalog id")
            << "" << qint64(6310000) << qint64(6320000) << false << "DELETE " + history + "/s1.mkv";
    }

    void saveThresholds() {
        QFETCH(QString, mediaId);
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(bool, stored);
        QFETCH(QByteArray, request);
        StoreTestFixture f;
        // The profile is activated before anything is stored or saved, since it decides both the
        // key and the path that the mirror is sent to.
        f.activate(QStringLiteral("p1"));
        // An earlier entry of the same title goes whatever this save keeps.
        f.store(kP1Key, "[" +
                            entryJson(QStringLiteral("s1.mkv"), 60000, duration,
                                      QStringLiteral("2025-01-01T10:00:00")) +
                            "]");

        // The earlier entry has "s1.mkv" as its catalogue id while this save carries "m1" or none,
        // so the two are matched by their link.
        await(history().saveProgress(
            progress(mediaId, QStringLiteral("s1.mkv"), position, duration)));

        const QList<WatchHistoryItem> entries = await(history().getAll());
        QCOMPARE(entries.size(), stored ? 1 : 0);
        if (stored)
            QCOMPARE(entries[0].positionMillis, position);
        // Too early a save must send nothing, and the other rows must send exactly one request.
        // The mirror may still be under way when saveProgress ends, so the count is waited for
        // before the last request is read.
        QVERIFY(f.settleAt(request.isEmpty() ? 0 : 1));
        if (request.isEmpty())
            return;
        const RecordedRequest sent = f.api.server.lastRequest();
        QCOMPARE(sent.method + ' ' + sent.target, request);
        // The service must receive the same entry the device keeps, including the time that was
        // set during the save.
        if (sent.method == "POST")
            QCOMPARE(QJsonDocument::fromJson(sent.body).object(), entries[0].toJson());
    }

    void savedEntryKeepsItsShape() {
        StoreTestFixture f;
        f.activate(QStringLiteral("p1"));
        WatchHistoryItem item = progress(QStringLiteral("m1"), QStringLiteral("s1.mkv"), 5000);
        item.imageUrl = QStringLiteral("https://img.example/p.jpg");
        await(history().saveProgress(item));

        const QJsonArray stored = f.storedArray(kP1Key);
        QCOMPARE(stored.size(), 1);
        const QJsonObject json = stored[0].toObject();
        // The stored form has a fixed set of keys, and a field without a value is written as null
        // rather than left out. Adding a field to the entry changes this count.
        QCOMPARE(json.keys().size(), 11);
        // isNull() is false for a missing key, which Qt reports as undefined, so this also proves
        // that the key is there.
        QVERIFY(json.value("episodeTitle").isNull());
        QCOMPARE(json.value("imageUrl").toString(), QStringLiteral("https://img.example/p.jpg"));
        // The anchored pattern accepts a time with a fraction of a second and nothing after it, so
        // a trailing "Z" or an offset would fail.
        static const QRegularExpression localWithMillis(
            QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d+$)"));
        QVERIFY2(localWithMillis.match(json.value("updatedAt").toString()).hasMatch(),
                 qPrintable(json.value("updatedAt").toString()));
    }

    // e4 and e5 share the catalogue id "serie", so the second save replaces the first and moves
    // the series ahead of the film. The list goes from [e4] to [f1, e4] and then to [e5, f1].
    void oneEntryPerSeriesNewestFirst() {
        StoreTestFixture f;
        await(
            history().saveProgress(progress(QStringLiteral("serie"), QStringLiteral("e4"), 9000)));
        await(history().saveProgress(progress(QStringLiteral("film"), QStringLiteral("f1"), 9000)));
        await(
            history().saveProgress(progress(QStringLiteral("serie"), QStringLiteral("e5"), 9000)));
        QCOMPARE(rawUrls(await(history().getAll())), (QStringList{"e5", "f1"}));
    }

    // Each title has its own id, so none replaces another. After u31 is saved the list would hold
    // 31 entries, and u1, the oldest, drops out to leave u31 to u2.
    void thirtyFirstTitlePushesOutTheOldest() {
        StoreTestFixture f;
        for (int i = 1; i <= 31; ++i) {
            const QString id = QString::number(i);
            await(history().saveProgress(progress(id, QStringLiteral("u") + id, 9000)));
        }
        const QStringList urls = rawUrls(await(history().getAll()));
        QCOMPARE(urls.size(), 30);
        QCOMPARE(urls.first(), QStringLiteral("u31"));
        QCOMPARE(urls.last(), QStringLiteral("u2"));
    }

    // Each kind of operation runs once without a profile. Finishing b and removing a leave nothing
    // for the sync to return, the clearing then takes c, and d is the one entry left at the end.
    void withoutProfileUsesTheBareKeyAndSendsNothing() {
        StoreTestFixture f;
        await(history().saveProgress(progress(QStringLiteral("m1"), QStringLiteral("a"), 9000)));
        await(history().saveProgress(progress(QStringLiteral("m2"), QStringLiteral("b"), 9000)));
        await(history().saveProgress(
            progress(QStringLiteral("m2"), QStringLiteral("b"), kTwoHours - 1000)));
        await(history().removeItem(QStringLiteral("a")));
        QCOMPARE(await(history().syncWithServer()).size(), 0);
        await(history().saveProgress(progress(QStringLiteral("m3"), QStringLiteral("c"), 9000)));
        await(history().clearAll());
        await(history().saveProgress(progress(QStringLiteral("m4"), QStringLiteral("d"), 9000)));

        QCOMPARE(f.storedArray(kBareKey).size(), 1);
        QVERIFY(!f.preferences.readText(kP1Key));
        // Without a profile there is no path to mirror to, so even the sync and the clearing must
        // not send a request.
        QVERIFY(f.settleAt(0));
    }

    void profilesKeepTheirOwnHistory() {
        StoreTestFixture f;
        f.activate(QStringLiteral("p1"));
        await(history().saveProgress(progress(QStringLiteral("m1"), QStringLiteral("a"), 9000)));
        f.activate(QStringLiteral("p2"));
        await(history().saveProgress(progress(QStringLiteral("m2"), QStringLiteral("b"), 9000)));

        // getAll() without an argument reads the active profile, by now p2. Passing an id reads
        // that profile's list without switching to it.
        QCOMPARE(rawUrls(await(history().getAll())), QStringList{"b"});
        QCOMPARE(rawUrls(await(history().getAll(QStringLiteral("p1")))), QStringList{"a"});
        QCOMPARE(f.storedArray(kBareKey + QStringLiteral("_p2")).size(), 1);
    }

    void unreadableStoredTextReadsAsEmpty_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addRow("not JSON") << QByteArray("[{\"rawUrl\": ");
        QTest::addRow("an object") << QByteArray(R"({"rawUrl": "a"})");
        // The first entry is well formed here and in the next row, yet the whole list must read as
        // empty. One bad element discards all of them, so a reader that skipped just the bad one
        // would fail.
        QTest::addRow("position as text") << QByteArray(R"([{"rawUrl": "a", "positionMillis": 9000},
                              {"rawUrl": "b", "positionMillis": "9000"}])");
        QTest::addRow("element not an object") << QByteArray(R"([{"rawUrl": "a"}, 4])");
    }

    void unreadableStoredTextReadsAsEmpty() {
        QFETCH(QByteArray, text);
        StoreTestFixture f;
        f.store(kBareKey, text);
        QVERIFY(await(history().getAll()).isEmpty());
        QVERIFY(await(history().getContinueWatching()).isEmpty());
        QVERIFY(!await(history().getProgress(QStringLiteral("a"), QString())));

        // The unreadable text must not block later saves: the new entry starts a fresh list that
        // replaces it.
        await(history().saveProgress(progress(QStringLiteral("m1"), QStringLiteral("c"), 9000)));
        QCOMPARE(rawUrls(await(history().getAll())), QStringList{"c"});
    }

    void progressByLinkThenByCatalogId() {
        StoreTestFixture f;
        await(history().saveProgress(progress(QStringLiteral("s"), QStringLiteral("e2"), 9000)));
        await(history().saveProgress(progress(QString(), QStringLiteral("f1"), 7000)));

        QCOMPARE(await(history().getProgress(QStringLiteral("e2"), QString()))->rawUrl,
                 QStringLiteral("e2"));
        // Another episode of the series resumes from the series' entry.
        QCOMPARE(await(history().getProgress(QStringLiteral("e3"), QStringLiteral("s")))->rawUrl,
                 QStringLiteral("e2"));
        // f1 was saved without a catalogue id and this lookup has none either. Two empty ids must
        // not count as a match, or an unknown link would resume from some unrelated film.
        QVERIFY(!await(history().getProgress(QStringLiteral("e3"), QString())));
    }

    void continueWatchingLeavesOutFinishedAndBarelyStarted() {
        StoreTestFixture f;
        // The entries are stored out of order, so the result shows that they are sorted by
        // updatedAt, newest first. at2s lies exactly on the lower limit and is left out, as is
        // at95, and nodur shows that an entry of unknown length is kept.
        f.store(kBareKey, "[" + entryJson("older", 30000, 100000, "2025-01-01T10:00:00") + "," +
                              entryJson("at95", 95000, 100000, "2025-01-05T10:00:00") + "," +
                              entryJson("at2s", 2000, 100000, "2025-01-05T10:00:00") + "," +
                              entryJson("newer", 50000, 100000, "2025-01-03T10:00:00") + "," +
                              entryJson("nodur", 50000, 0, "2025-01-02T10:00:00") + "]");
        QCOMPARE(rawUrls(await(history().getContinueWatching())),
                 (QStringList{"newer", "nodur", "older"}));
    }

    void removeAndClearMirrorToTheService() {
        StoreTestFixture f;
        f.activate(QStringLiteral("p1"));
        f.store(kP1Key,
                "[" + entryJson("https://cdn.example/a.mkv", 9000, 100000, "2025-01-01T10:00:00") +
                    "," + entryJson("b", 9000, 100000, "2025-01-01T10:00:00") + "]");

        // The link is also this entry's catalogue id, slashes included. The checks below look at
        // the start of the path and at the file name, and leave open how the characters between
        // them are escaped.
        await(history().removeItem(QStringLiteral("https://cdn.example/a.mkv")));
        QCOMPARE(rawUrls(await(history().getAll())), QStringList{"b"});
        QVERIFY(f.settleAt(1));
        QCOMPARE(f.api.server.lastRequest().method, QByteArray("DELETE"));
        QVERIFY(f.api.server.lastRequest().target.startsWith("/api/user/profiles/p1/history/"));
        QVERIFY(f.api.server.lastRequest().target.contains("a.mkv"));

        await(history().clearAll());
        // Clearing removes the key itself instead of storing an empty list. Its mirror is one
        // DELETE on the history path without an id, not one per entry.
        QVERIFY(!f.preferences.readText(kP1Key));
        QVERIFY(f.settleAt(2));
        QCOMPARE(f.api.server.lastRequest().target, QByteArray("/api/user/profiles/p1/history"));
    }

    void syncLetsANonEmptyServerListWin() {
        StoreTestFixture f;
        f.activate(QStringLiteral("p1"));
        f.store(kP1Key, "[" + entryJson("local", 9000, 100000, "2025-01-01T10:00:00") + "]");

        // Empty or failed answers keep the local list.
        f.api.server.enqueue(200, R"({"history": []})");
        // Each queued answer serves one request, so this sync sees the empty list and the next one
        // the 500. The local entry must outlast both.
        QCOMPARE(rawUrls(await(history().syncWithServer())), QStringList{"local"});
        f.api.server.enqueue(500, "{}");
        QCOMPARE(rawUrls(await(history().syncWithServer())), QStringList{"local"});

        // Of fifty server entries the first 30 are kept, in order, like the device's own list.
        QJsonArray server;
        for (int i = 0; i < 50; ++i)
            server.append(
                progress(QString::number(i), QStringLiteral("s%1").arg(i), 9000).toJson());
        f.api.server.enqueue(
            200, QJsonDocument(QJsonObject{{"history", server}}).toJson(QJsonDocument::Compact));
        const QList<WatchHistoryItem> synced = await(history().syncWithServer());
        QCOMPARE(synced.size(), 30);
        QCOMPARE(synced.first().rawUrl, QStringLiteral("s0"));
        QCOMPARE(synced.last().rawUrl, QStringLiteral("s29"));
        QCOMPARE(await(history().getAll()), synced);

        // The list is already full with s0 to s29, so the new title takes the first place and s29
        // falls off the end.
        await(history().saveProgress(progress(QStringLiteral("new"), QStringLiteral("n"), 9000)));
        const QStringList after = rawUrls(await(history().getAll()));
        QCOMPARE(after.size(), 30);
        QCOMPARE(after.first(), QStringLiteral("n"));
        QCOMPARE(after.last(), QStringLiteral("s28"));
    }

    void syncFilesTheAnswerUnderTheProfileThatAsked() {
        StoreTestFixture f;
        f.activate(QStringLiteral("p1"));
        ScriptedResponse slow = ScriptedResponse::json(
            200, R"({"history": [{"mediaId": "x", "rawUrl": "srv", "positionMillis": 9000,
                                  "durationMillis": 100000}]})");
        slow.delay = 200ms;
        f.api.server.enqueue(slow);
        // A QCoro task starts running when it is called, so the request is made for p1 before the
        // next line switches to p2. The 200 ms delay keeps the answer away until after the switch.
        auto sync = history().syncWithServer();
        f.activate(QStringLiteral("p2"));
        await(std::move(sync));

        QCOMPARE(rawUrls(await(history().getAll(QStringLiteral("p1")))), QStringList{"srv"});
        // p2 is the active profile now, and its list must not have received p1's answer.
        QVERIFY(await(history().getAll()).isEmpty());
    }

    void syncKeepsChangesMadeWhileItFetches_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("expected");
        // The device holds [a, s4, c]; the service's list drops c and adds b (another device).
        QTest::addRow("nothing changed") << QString() << QStringList{"a", "s4", "b"};
        QTest::addRow("new title saved") << "save n" << QStringList{"n", "a", "s4", "b"};
        QTest::addRow("title saved again") << "save a" << QStringList{"a", "s4", "b"};
        // s4 and s5 are episodes of one series, so the s4 in the service's older list must not
        // come back beside s5. The same holds for a finished or removed title.
        QTest::addRow("next episode saved") << "save s5" << QStringList{"s5", "a", "b"};
        QTest::addRow("episode finished") << "finish s4" << QStringList{"a", "b"};
        QTest::addRow("removed") << "remove a" << QStringList{"s4", "b"};
        // Clearing covers the whole list, so even b, which the device never held, must not arrive
        // with this answer.
        QTest::addRow("cleared") << "clear" << QStringList();
    }

    void syncKeepsChangesMadeWhileItFetches() {
        QFETCH(QString, change);
        QFETCH(QStringList, expected);
        StoreTestFixture f;
        f.activate(QStringLiteral("p1"));
        f.store(kP1Key, historyList({"a", "s4", "c"}));
        // The change's mirror is answered before the list, which the service read earlier.
        serveHistory(f, {"a", "s4", "b"}, 300ms);

        auto sync = history().syncWithServer();
        // The change must not be made before the server has received the fetch. Otherwise it could
        // precede the request, and the test would no longer cover a change made during the sync.
        QTRY_COMPARE(f.api.server.requests().size(), 1);
        makeChange(change);
        // The task is moved because await takes it over. The change has already completed by now,
        // so the sync meets it when the delayed list arrives.
        verifySynced(await(std::move(sync)), change, expected);
    }

    void syncKeepsChangesTheServiceNeverGot_data() {
        // The two change columns are run in turn by makeChange, so an empty text in the second
        // means that nothing follows the outage.
        QTest::addColumn<QString>("offline"); // made while the service is out of reach
        QTest::addColumn<QString>("online");  // made once it answers again
        QTest::addColumn<QStringList>("server");
        QTest::addColumn<QStringList>("expected");
        // The device holds [a, s4].
        QTest::addRow("saved") << "save n" << QString() << QStringList{"a", "s4"}
                               << QStringList{"n", "a", "s4"};
        QTest::addRow("removed") << "remove a" << QString() << QStringList{"a", "s4"}
                                 << QStringList{"s4"};
        QTest::addRow("cleared") << "clear" << QString() << QStringList{"a", "s4"} << QStringList();
        // Once a later change to the title reached the service, the service's list is the truth
        // for it again: here another device removed it since.
        QTest::addRow("saved again online, then removed elsewhere")
            << "save n"
            << "save n" << QStringList{"a"} << QStringList{"a"};
    }

    void syncKeepsChangesTheServiceNeverGot() {
        QFETCH(QString, offline);
        QFETCH(QString, online);
        QFETCH(QStringList, server);
        QFETCH(QStringList, expected);
        StoreTestFixture f;
        f.activate(QStringLiteral("p1"));
        f.store(kP1Key, historyList({"a", "s4"}));
        const ServiceReachability &reachability = f.api.api().reachability();
        // The mark rises by one with each failed exchange, so the value from before the outage
        // lets the test see when the mirror has failed.
        const quint64 failures = reachability.failureMark();

        f.api.server.stopListening();
        makeChange(offline);
        // saveProgress and the other calls can end before their mirror does. Without this wait the
        // port might reopen in time for the mirror to get through, and the change would not be one
        // the service had missed.
        QTRY_COMPARE(reachability.failureMark(), failures + 1);
        QVERIFY(f.api.server.resumeListening());
        serveHistory(f, server);
        // In the last row this second save reaches the service and settles the earlier failure.
        // The list [a] then counts for n as well, so both n and s4 are gone after the sync.
        makeChange(online);

        verifySynced(await(history().syncWithServer()), offline, expected);
    }

    void overlappingOperationsLoseNothing() {
        StoreTestFixture f;
        f.activate(QStringLiteral("p1"));
        // The mirrors answer slowly, so every operation overlaps others still talking to the
        // service.
        f.api.server.setResponder([](const RecordedRequest &) {
            // The 20 ms answer is longer than the 3 ms and 5 ms pauses between operations, so new
            // saves begin while earlier mirrors are still waiting.
            ScriptedResponse answer = ScriptedResponse::json(200, "{}");
            answer.delay = 20ms;
            return std::optional(answer);
        });

        // All three tasks are started before any of them is awaited, and each runs until its first
        // suspension. From there they take turns on the event loop, so awaiting them one after
        // another does not make them run one after another.
        auto player = saveSeveralTimes(QStringLiteral("film"), QStringLiteral("f.mkv"), 6);
        auto other = saveSeveralTimes(QStringLiteral("serie"), QStringLiteral("e1.mkv"), 6);
        auto removal = saveThenRemove(QStringLiteral("g.mkv"));
        await(std::move(player));
        await(std::move(other));
        await(std::move(removal));

        const QList<WatchHistoryItem> entries = await(history().getAll());
        // The film and the series remain, and g.mkv must stay gone. A save that wrote back a list
        // read before the removal would bring it back, and one that overwrote another's entry
        // would leave too few.
        QCOMPARE(entries.size(), 2);
        // The sixth save of each title wrote 10000 * 6 = 60000. A lower value would mean that an
        // earlier save had overwritten a later one.
        for (const WatchHistoryItem &entry : entries)
            QCOMPARE(entry.positionMillis, qint64(60000));
    }
};

QTEST_GUILESS_MAIN(TestWatchHistoryService)
#include "tst_watch_history_service.moc"
