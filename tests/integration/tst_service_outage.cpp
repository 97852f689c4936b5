// The service out of reach: which failures count as an outage, the probe that notices the
// service is back, each screen's error state and its reload without a touch, and the local
// history, watchlist and profiles that a sync during the outage leaves alone.
#include "data/services/api_service.h"
#include "data/services/profile_service.h"
#include "data/services/watch_history_service.h"
#include "data/services/watchlist_service.h"
#include "presentation/screens/catalog/catalog_view_state.h"
#include "presentation/screens/detail/detail_screen_state.h"
#include "presentation/screens/home/home_screen_state.h"
#include "presentation/screens/search/search_screen_state.h"
#include "store_test_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

using namespace kavex;
using namespace kavex::test;
using namespace std::chrono_literals;

namespace {

// Home, catalogue, search and the title page are all compared with this one text, so a change to
// the wording on the screens has to be repeated here.
const QString kErrorText = QStringLiteral("Error al conectar con los servicios de KAVEX");

// Taking a QJsonValue lets callers pass an array or an object alike. A value that is neither goes
// through toObject(), which yields an empty object, so the result would be "{}".
QByteArray json(const QJsonValue &value) {
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// Ids count from 1, so titles("m", "movie", 5) gives m1 to m5. The service below uses a different
// prefix and length for each kind of list (3, 5 and 2), which lets a size check tell which answer
// filled a screen.
QJsonArray titles(const QString &prefix, const QString &type, int count) {
    QJsonArray list;
    for (int i = 1; i <= count; ++i)
        list.append(QJsonObject{{"id", prefix + QString::number(i)},
                                {"title", QStringLiteral("Título ") + prefix + QString::number(i)},
                                {"type", type},
                                {"genres", QJsonArray{"Drama"}}});
    return list;
}

/// A whole small service: the catalogue, search, one series' seasons and episodes, and the
/// signed-in account's profiles, history and watchlist (each empty unless filled).
ScriptedHttpServer::Responder catalogueService() {
    // Matching on the path alone leaves query parameters out of the comparison, so a type or
    // search text in the request does not change the answer. A path not listed here returns
    // nullopt, which leaves the reply to the server's own default.
    return [](const RecordedRequest &request) -> std::optional<ScriptedResponse> {
        const QString path = QUrl(QString::fromUtf8(request.target)).path();
        if (path == "/api/genres")
            return ScriptedResponse::json(200, R"({"genres": ["Acción", "Drama"]})");
        if (path == "/api/hero" || path == "/api/top10")
            return ScriptedResponse::json(200, json(titles("h", "movie", 3)));
        // The five entries come back whatever the query asks for. The home and catalogue tests
        // wait for exactly this count.
        if (path == "/api/contents")
            return ScriptedResponse::json(200,
                                          json(QJsonObject{{"items", titles("m", "movie", 5)}}));
        if (path == "/api/search")
            return ScriptedResponse::json(200,
                                          json(QJsonObject{{"results", titles("r", "movie", 2)}}));
        // The season carries the same id as the series, so an episodes request built from either
        // id reaches the path answered below.
        if (path == "/api/detail/s1/seasons")
            return ScriptedResponse::json(
                200,
                json(QJsonObject{
                    {"seasons", QJsonArray{QJsonObject{{"id", "s1"}, {"title", "Temporada 1"}}}}}));
        if (path == "/api/detail/s1/episodes")
            return ScriptedResponse::json(
                200, json(QJsonObject{
                         {"episodes", QJsonArray{QJsonObject{{"title", "Piloto"},
                                                             {"url", "kavex:stream/s1/1"}}}}}));
        if (path == "/api/auth/check")
            return ScriptedResponse::json(401, "{}");
        return std::nullopt;
    };
}

/// The client against a scripted service that is down from the start, with probes a few
/// milliseconds apart instead of seconds.
struct OutageFixture {
    // The fixture member is built before this body runs, so its server already exists here. The
    // probe timings are set before listening stops, so they are in place before the first failed
    // call can start a probe.
    OutageFixture() {
        f.api.server.setResponder(catalogueService());
        reachability().setProbeTimings({20ms, 80ms});
        f.api.server.stopListening();
    }

    static ServiceReachability &reachability() { return ApiService::instance().reachability(); }
    // A failed QVERIFY returns from this helper and not from the test that called it. The test is
    // marked as failed but carries on, and its next wait may then run to its full timeout.
    void serviceComesBack() { QVERIFY(f.api.server.resumeListening()); }

    StoreTestFixture f;
};

/// A stored watchlist of these titles.
QByteArray storedTitles(const QStringList &ids) {
    // The order of the ids is kept, and each entry holds just an id, a title and a type.
    QJsonArray list;
    for (const QString &id : ids)
        list.append(QJsonObject{{"id", id}, {"title", "Guardado " + id}, {"type", "movie"}});
    return json(list);
}

} // namespace

// The outage tests wait with QTRY macros, which keep the event loop running so that replies and
// probe timers can do their work. The 10000 ms is an upper bound, and a wait ends as soon as its
// condition holds.
class TestServiceOutage : public QObject {
    Q_OBJECT

private slots:
    void onlyExchangesWithoutAnAnswerMakeTheServiceUnreachable_data() {
        QTest::addColumn<int>("status"); // 0: the port refuses; -1: silent past the deadline
        QTest::addColumn<bool>("reachable");
        QTest::newRow("refused") << 0 << false;
        QTest::newRow("silent past the deadline") << -1 << false;
        QTest::newRow("500") << 500 << true;
        QTest::newRow("503") << 503 << true;
        QTest::newRow("404") << 404 << true;
        QTest::newRow("200") << 200 << true;
    }
    // Each row makes the same call twice: once against a closed port to reach a known unreachable
    // state, then under the row's own condition. The second call alone decides what is compared at
    // the end.
    void onlyExchangesWithoutAnAnswerMakeTheServiceUnreachable() {
        QFETCH(int, status);
        QFETCH(bool, reachable);
        ApiTestFixture api({300ms, 300ms});
        // Probes are pushed out to an hour because one of them could change the state by itself or
        // take the answer queued for the second call.
        api.api().reachability().setProbeTimings({1h, 1h}); // no probe in this test
        // Found unreachable first, so a reachable outcome is a change and not the default.
        api.server.stopListening();
        const QList<MediaItem> none = await(api.api().getTop10Items());
        QVERIFY(none.isEmpty());
        QVERIFY(!api.api().reachability().isReachable());
        QVERIFY(api.server.resumeListening());

        // Listening has just resumed, so the refused row must close the port again. The silent row
        // keeps it open and holds back a valid 200 for 2 s, well past the fixture's 300 ms, which
        // shows that a late answer counts as none.
        if (status == 0) {
            api.server.stopListening();
        } else if (status < 0) {
            ScriptedResponse silent = ScriptedResponse::json(200, "[]");
            silent.delay = 2s;
            api.server.enqueue(silent);
        } else {
            api.server.enqueue(status, "[]");
        }
        // The mark is taken after the first failure. Otherwise that failure would count too, and
        // unreachableSince(mark) could not tell the rows with an answer from those without one.
        const quint64 mark = api.api().reachability().failureMark();
        // The calls' own results stay as they were: an empty list either way.
        const QList<MediaItem> items = await(api.api().getTop10Items());
        QVERIFY(items.isEmpty());
        QCOMPARE(api.api().reachability().isReachable(), reachable);
        QCOMPARE(api.api().reachability().unreachableSince(mark), !reachable);
    }

    void probeFindsTheServiceBackAndThenStops() {
        OutageFixture o;
        // The spy has to exist before the first call, because it must catch both changes: to
        // unreachable when the genres call fails, and back to reachable when a probe succeeds.
        // That makes the two emissions counted below.
        QSignalSpy changes(&o.reachability(), &ServiceReachability::reachabilityChanged);
        const QStringList genres = await(ApiService::instance().getGenres());
        QCOMPARE(genres, ApiService::builtInGenres()); // unchanged fallback
        QVERIFY(!o.reachability().isReachable());
        QVERIFY(o.reachability().isProbing());

        o.serviceComesBack();
        QTRY_VERIFY_WITH_TIMEOUT(o.reachability().isReachable(), 10000);
        QCOMPARE(changes.size(), 2);
        // Index 1 is the second emission and index 0 its first argument, the new state.
        QCOMPARE(changes.at(1).at(0).toBool(), true);
        // The probe asked for the genres, which need no session, and asks nothing more.
        QVERIFY(o.f.api.server.requests().size() >= 1);
        QCOMPARE(o.f.api.server.lastRequest().target, QByteArray("/api/genres"));
        QVERIFY(!o.f.api.server.lastRequest().hasHeader("Authorization"));
        QVERIFY(!o.reachability().isProbing());
        // The number of requests that got through is not fixed, which is why the check above asks
        // for at least one. The count reached so far is passed here, and it has to stay the same.
        QVERIFY(o.f.settleAt(int(o.f.api.server.requests().size())));
    }

    // start() is called once, during the outage. The shelves that appear later therefore come from
    // the state's own reaction to the service's return, not from a second call by the test.
    void homeShowsTheErrorStateAndFillsItsShelvesWhenTheServiceIsBack() {
        OutageFixture o;
        HomeScreenState state;
        state.start();
        QTRY_VERIFY_WITH_TIMEOUT(!state.isLoading(), 10000);
        QCOMPARE(state.errorMessage(), kErrorText);
        QVERIFY(state.heroItems().isEmpty());

        o.serviceComesBack();
        // All three conditions are waited for together, since the error may clear before the
        // reload has finished and filled the movies.
        QTRY_VERIFY_WITH_TIMEOUT(
            !state.hasError() && !state.isLoading() && state.movies().size() == 5, 10000);
        QCOMPARE(state.heroItems().size(), 3);
    }

    // The server answers every request with a 500, so loading ends without content. Because an
    // answer did arrive, the screen must show no error and the service must still count as
    // reachable.
    void homeServiceErrorsAreNotAnOutage() {
        StoreTestFixture f;
        f.api.server.setResponder([](const RecordedRequest &) -> std::optional<ScriptedResponse> {
            return ScriptedResponse::json(500, "{}");
        });
        HomeScreenState state;
        state.start();
        QTRY_VERIFY_WITH_TIMEOUT(!state.isLoading(), 10000);
        QVERIFY(!state.hasError());
        QVERIFY(ApiService::instance().reachability().isReachable());
    }

    void catalogueShowsTheErrorStateAndLoadsWhenTheServiceIsBack() {
        OutageFixture o;
        CatalogViewState state;
        state.setType(QStringLiteral("movie"));
        state.setTitle(QStringLiteral("Películas"));
        state.start();
        QTRY_VERIFY_WITH_TIMEOUT(!state.isLoading(), 10000);
        QCOMPARE(state.errorMessage(), kErrorText);
        QCOMPARE(state.itemCount(), 0);

        o.serviceComesBack();
        QTRY_VERIFY_WITH_TIMEOUT(state.itemCount() == 5 && !state.isLoading(), 10000);
        QVERIFY(state.errorMessage().isEmpty());
        // The genres the outage could not fetch came too.
        QCOMPARE(state.genres(), QStringList({"Todos", "Acción", "Drama"}));
    }

    void searchShowsTheErrorStateAndSearchesAgainWhenTheServiceIsBack() {
        OutageFixture o;
        SearchScreenState state;
        // There is no start() call here: changing the query is enough to begin the search. The
        // same query must be repeated without another change once the service is back.
        state.onQueryChanged(QStringLiteral("casa"));
        QTRY_COMPARE_WITH_TIMEOUT(state.resultsView(), SearchScreenState::Unreachable, 10000);
        QCOMPARE(state.errorMessage(), kErrorText);

        o.serviceComesBack();
        QTRY_COMPARE_WITH_TIMEOUT(state.resultsView(), SearchScreenState::Results, 10000);
        QCOMPARE(state.resultCount(), 2);
        QVERIFY(state.errorMessage().isEmpty());
    }

    void titlePageShowsTheErrorStateAndLoadsItsRowsWhenTheServiceIsBack() {
        OutageFixture o;
        DetailScreenState state;
        // The id s1 matches the season and episode paths of the scripted service, and the type
        // makes the item a series. With another id the reload would find no rows.
        state.setItem(MediaItem::fromJson(
            QJsonObject{{"id", "s1"}, {"title", "Serie s1"}, {"type", "series"}}));
        state.open();
        // initDone() has to become true even though the loading failed, otherwise the page would
        // never leave its first loading phase.
        QTRY_VERIFY_WITH_TIMEOUT(state.initDone(), 10000);
        QCOMPARE(state.errorMessage(), kErrorText);
        QVERIFY(!state.isLoadingEpisodes());
        // A failed load says nothing about whether the season has episodes, so the page must not
        // claim that it is empty.
        QVERIFY(!state.showsSeasonEmpty());

        o.serviceComesBack();
        QTRY_VERIFY_WITH_TIMEOUT(state.episodeCount() == 1, 10000);
        QVERIFY(state.errorMessage().isEmpty());
        QCOMPARE(state.episodes().first().title, QStringLiteral("Piloto"));
        QCOMPARE(state.seasons().size(), 1);
        QCOMPARE(state.seasons().first().title, QStringLiteral("Temporada 1"));
    }

    // The counterpart of the error-state tests: the server is listening and its answers simply
    // hold nothing. The catalogue must finish loading and the search must report no results, both
    // without an error text.
    void anEmptyServiceListIsNotAnOutage() {
        StoreTestFixture f; // nothing scripted: every call gets a 404 and an empty object
        CatalogViewState catalogue;
        catalogue.setType(QStringLiteral("movie"));
        catalogue.start();
        SearchScreenState search;
        search.onQueryChanged(QStringLiteral("nada"));
        QTRY_VERIFY_WITH_TIMEOUT(!catalogue.isLoading(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(search.resultsView(), SearchScreenState::NoResults, 10000);
        QVERIFY(catalogue.errorMessage().isEmpty());
        QVERIFY(search.errorMessage().isEmpty());
    }

    void syncsDuringAnOutageKeepWhatTheDeviceHolds() {
        StoreTestFixture f;
        f.api.server.setResponder(
            [](const RecordedRequest &request) -> std::optional<ScriptedResponse> {
                if (request.target == "/api/user/profiles")
                    return ScriptedResponse::json(
                        200,
                        json(QJsonObject{
                            {"profiles", QJsonArray{QJsonObject{{"id", "p1"}, {"name", "Ana"}},
                                                    QJsonObject{{"id", "p2"}, {"name", "Leo"}}}}}));
                return std::nullopt;
            });
        // The profiles are loaded while the service still answers. This makes p1 active without
        // the test choosing it, and the keys below depend on that.
        await(ProfileService::instance().loadProfiles());
        QCOMPARE(ProfileService::instance().activeProfileId(), std::optional<QString>("p1"));
        const QString historyKey = QString::fromLatin1(WatchHistoryService::kStoreKey) + "_p1";
        const QString watchlistKey = QString::fromLatin1(WatchlistService::kStoreKey) + "_p1";
        QJsonArray history;
        for (const QString id : {"a", "b"}) {
            WatchHistoryItem entry;
            entry.mediaId = id;
            entry.title = "Visto " + id;
            entry.rawUrl = "kavex:stream/" + id + "/1";
            // Ten minutes into an hour, about 17 percent, so the entry is neither barely started
            // nor finished.
            entry.positionMillis = 600000;
            entry.durationMillis = 3600000;
            history.append(entry.toJson());
        }
        // Both lists are written straight to the store instead of being saved through the
        // services, so there is no unsent change that could explain why they survive the sync.
        f.store(historyKey, json(history));
        f.store(watchlistKey, storedTitles({"w1", "w2", "w3"}));
        // The stored form is read back before the outage, so that the later comparison covers
        // every field and the order, not just the number of entries.
        const QJsonArray storedHistory = f.storedArray(historyKey);
        const QJsonArray storedWatchlist = f.storedArray(watchlistKey);
        QCOMPARE(storedHistory.size(), 2);

        f.api.server.stopListening();
        const QList<WatchHistoryItem> syncedHistory =
            await(WatchHistoryService::instance().syncWithServer());
        const QList<MediaItem> syncedWatchlist =
            await(WatchlistService::instance().syncWithServer());
        const QList<AccountProfile> profiles = await(ProfileService::instance().loadProfiles());
        // Confirms that the three calls above really met an outage. Without this check, unchanged
        // lists could also come from answers that held nothing.
        QVERIFY(!ApiService::instance().reachability().isReachable());

        QCOMPARE(syncedHistory.size(), 2);
        QCOMPARE(syncedWatchlist.size(), 3);
        QCOMPARE(f.storedArray(historyKey), storedHistory);
        QCOMPARE(f.storedArray(watchlistKey), storedWatchlist);
        QCOMPARE(profiles.size(), 2);
        QCOMPARE(ProfileService::instance().profiles().size(), 2);
        QCOMPARE(ProfileService::instance().activeProfileId(), std::optional<QString>("p1"));
    }
};

// The guiless main runs the tests on a QCoreApplication, so no display is needed. The moc file is
// included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestServiceOutage)
#include "tst_service_outage.moc"
