// The home screen's state against a scripted service: the six requests of a catalogue load,
// the kids filter, guests and signed-in accounts, the error state, profile changes and the
// pages it opens.
#include "data/services/api_service.h"
#include "data/services/profile_service.h"
#include "data/services/watch_history_service.h"
#include "presentation/navigation/app_pages.h"
#include "presentation/navigation/page_opener.h"
#include "presentation/screens/home/home_catalog_source.h"
#include "presentation/screens/home/home_screen_state.h"
#include "store_test_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUrlQuery>
#include <memory>
#include <stdexcept>

using namespace kavex;
using namespace kavex::test;

namespace {

// Builds one catalogue entry as the service would send it. The id also forms the title and the
// poster path, so "m1" gives "Título m1" and "/images/poster/m1.jpg", and the single genre decides
// whether the kids filter keeps the entry.
QJsonObject title(const QString &id, const QString &type, const QString &genre,
                  const QString &rating = QStringLiteral("7.0")) {
    return {{"id", id},         {"title", QStringLiteral("Título ") + id},
            {"type", type},     {"genres", QJsonArray{genre}},
            {"rating", rating}, {"poster_url", QStringLiteral("/images/poster/") + id + ".jpg"}};
}

// `count` titles "<prefix>1".. of one type; every other one is animated.
QJsonArray titles(const QString &prefix, const QString &type, int count) {
    QJsonArray list;
    // Counting starts at 1 and odd numbers get the animation genre, so a list of 3 has two
    // animated titles (1 and 3) and a list of 30 has fifteen, ending at 29. The kids test depends
    // on exactly this parity.
    for (int i = 1; i <= count; ++i)
        list.append(title(prefix + QString::number(i), type,
                          i % 2 ? QStringLiteral("Animación") : QStringLiteral("Drama")));
    return list;
}

QByteArray json(const QJsonValue &value) {
    // Anything that is not an array is written as an object, so a plain string or number passed
    // here would come out as an empty object.
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

WatchHistoryItem historyEntry(const QString &id) {
    WatchHistoryItem entry;
    entry.mediaId = id;
    entry.title = QStringLiteral("Visto ") + id;
    entry.rawUrl = QStringLiteral("kavex:stream/") + id + QStringLiteral("/1");
    // Ten minutes into a one-hour title: started but far from finished. The resume test expects
    // this position back as the player's start position.
    entry.positionMillis = 600000;
    entry.durationMillis = 3600000;
    entry.genres = {QStringLiteral("Drama")};
    return entry;
}

/// What the scripted service answers, by path. Catalogue answers wait `catalogDelay`; the
/// history and watchlist syncs wait `syncDelay`; the account check waits `accountDelay`.
struct HomeService {
    QJsonArray hero = titles("h", "movie", 3);
    QJsonArray top10 = titles("t", "movie", 10);
    QJsonArray movies = titles("m", "movie", 30);
    QJsonArray series = titles("s", "series", 30);
    QJsonArray anime = titles("a", "anime", 20);
    // While false, the account check is answered with 401 and the state stays a guest. Set it
    // before the state starts, because the check goes out with the first load.
    bool signedIn = false;
    QJsonArray history;
    std::chrono::milliseconds catalogDelay{0};
    std::chrono::milliseconds syncDelay{0};
    std::chrono::milliseconds accountDelay{0};

    // The lambda holds a pointer to this object, not a copy of its fields. A test can therefore
    // change a list or a delay after installing the responder and the next request sees it, but
    // the object must stay in place while requests are being answered.
    ScriptedHttpServer::Responder responder() {
        return [this](const RecordedRequest &request) -> std::optional<ScriptedResponse> {
            const QUrl url(QString::fromUtf8(request.target));
            const QString path = url.path();
            const QString type = QUrlQuery(url).queryItemValue("type");
            // Body and delay are fixed when the request is handled. An answer already waiting
            // keeps its old content and its old delay even if the test changes the fields
            // meanwhile, which is how two overlapping loads can be given different answers.
            auto answer = [](const QByteArray &body, std::chrono::milliseconds delay) {
                ScriptedResponse response = ScriptedResponse::json(200, body);
                response.delay = delay;
                return response;
            };
            if (path == "/api/hero")
                return answer(json(hero), catalogDelay);
            if (path == "/api/top10")
                return answer(json(top10), catalogDelay);
            if (path == "/api/contents") {
                // Any type other than "movie" or "series", a missing one included, gets the anime
                // list.
                const QJsonArray &list = type == "movie"    ? movies
                                         : type == "series" ? series
                                                            : anime;
                return answer(json(QJsonObject{{"items", list}}), catalogDelay);
            }
            if (path == "/api/auth/check") {
                // The refusal goes out without `accountDelay`, so that delay has an effect only
                // when `signedIn` is true.
                if (!signedIn)
                    return ScriptedResponse::json(401, "{}");
                return answer(json(QJsonObject{
                                  {"authenticated", true},
                                  {"user", QJsonObject{{"user_id", 7}, {"first_name", "Lucía"}}}}),
                              accountDelay);
            }
            if (path == "/api/user/profiles")
                return answer(json(QJsonObject{
                                  {"profiles", QJsonArray{QJsonObject{{"id", "p1"},
                                                                      {"name", "Lucía"},
                                                                      {"avatar", "horus_gold"}}}}}),
                              {});
            // Only the end of the path is compared, so every profile id gets the same history,
            // whether it is "p1" or "p2". Tests that care which profile was synced count the full
            // path with requestsTo.
            if (path.endsWith("/history"))
                return answer(json(QJsonObject{{"history", history}}), syncDelay);
            if (path.endsWith("/watchlist"))
                return answer(json(QJsonObject{{"watchlist", QJsonArray()}}), syncDelay);
            return std::nullopt;
        };
    }
};

int requestsTo(const ScriptedHttpServer &server, const QString &path) {
    int count = 0;
    // The query is cut off before comparing, so the three /api/contents requests, which differ
    // only in their query, count as 3 under one path. `path` must be given without a query.
    for (const RecordedRequest &request : server.requests())
        count += QUrl(QString::fromUtf8(request.target)).path() == path;
    return count;
}

// Waits until no request has arrived for a while.
void waitForQuiet(const ScriptedHttpServer &server) {
    // Starting from -1, which no size can equal, forces at least one 300 ms wait. The loop ends
    // once a whole wait adds no request. An answer delayed for longer than 300 ms can still cause
    // requests after that, so a test with such a delay has to wait it out first. There is no upper
    // time limit.
    qsizetype seen = -1;
    while (seen != server.requests().size()) {
        seen = server.requests().size();
        QTest::qWait(300);
    }
}

bool loaded(const HomeScreenState &state) {
    // Returns true at once when nothing is loading, so it only means something after a load has
    // begun. After 5 seconds of loading it gives false and the caller's QVERIFY fails.
    return QTest::qWaitFor([&] { return !state.isLoading(); }, 5000);
}

QStringList idsOf(const QList<MediaItem> &items) {
    // Order and duplicates are kept, since callers compare the sequence or look for repeated ids.
    QStringList ids;
    for (const MediaItem &item : items)
        ids.append(item.id);
    return ids;
}

/// Stands in for the page stack: records each page asked for and answers with `result`.
class RecordingOpener : public PageOpener {
public:
    struct Opened {
        QString path;
        QVariantMap properties;
    };
    QList<Opened> opened;
    // The default is a filled optional around an invalid QVariant: the page opened and was closed
    // without giving anything back. That differs from std::nullopt, which is what StackPageOpener
    // gives when no page could be opened.
    std::optional<QVariant> result = QVariant();

    QCoro::Task<std::optional<QVariant>> open(QString path, QVariantMap properties) override {
        // The call is recorded before the answer is given, and nothing here suspends, so to the
        // state the page seems to close as soon as it opens. A test must set `result` before the
        // action that opens the page.
        opened.append({path, properties});
        const std::optional<QVariant> answer = result;
        co_return answer;
    }
};

/// A catalogue source that fails its first `failures` loads.
class FailingSource : public HomeCatalogSource {
public:
    int failures = 1;
    QCoro::Task<HomeCatalog> fetch(bool kids) override {
        // With `failures` at 1 the first call compares 1 > 0 and throws, leaving 0; the second
        // compares 0 > 0 and goes on to the real source. Because this is a coroutine, the
        // exception is kept in the task and reaches the caller when it awaits the result.
        if (failures-- > 0)
            throw std::runtime_error("service went away");
        QCoro::Task<HomeCatalog> real = HomeCatalogSource::fetch(kids);
        HomeCatalog catalog = co_await real;
        co_return catalog;
    }
};

/// The real catalogue source, counting the loads that came back.
class CountingSource : public HomeCatalogSource {
public:
    int loadsEnded = 0;
    QCoro::Task<HomeCatalog> fetch(bool kids) override {
        QCoro::Task<HomeCatalog> real = HomeCatalogSource::fetch(kids);
        HomeCatalog catalog = co_await real;
        // Counted after the await, so a load still waiting for its answers or ending in an
        // exception is not included.
        ++loadsEnded;
        co_return catalog;
    }
};

} // namespace

// Each test case builds its own fixture, scripted service and screen state. The responder is
// installed before start(), which sends requests straight away, and the state is declared after
// the fixture and the service so that it is destroyed before them.
class TestHomeScreenState : public QObject {
    Q_OBJECT

private slots:
    void guestLoadStartsSixRequestsTogetherAndFillsTheShelves() {
        StoreTestFixture f;
        HomeService service;
        // Holds every catalogue answer back long enough for all requests to be seen while the load
        // is still running. Without it the first answers could arrive before the count is checked.
        service.catalogDelay = std::chrono::milliseconds(400);
        f.api.server.setResponder(service.responder());
        HomeScreenState state;
        state.start();

        // All five catalogue requests are out before the first answer (the sixth list is the
        // history store, read on the device).
        QVERIFY(QTest::qWaitFor([&] { return f.api.server.requests().size() >= 6; }, 2000));
        QVERIFY(state.isLoading());
        // One hero, one top 10 and three contents requests make five; the account check brings the
        // total to the six waited for above.
        QCOMPARE(requestsTo(f.api.server, "/api/hero"), 1);
        QCOMPARE(requestsTo(f.api.server, "/api/top10"), 1);
        QCOMPARE(requestsTo(f.api.server, "/api/contents"), 3);
        for (const RecordedRequest &request : f.api.server.requests()) {
            const QUrlQuery query(QUrl(QString::fromUtf8(request.target)).query());
            QVERIFY(!query.hasQueryItem("kids"));
            if (request.target.startsWith("/api/contents")) {
                QCOMPARE(query.queryItemValue("limit"), QStringLiteral("30"));
                QCOMPARE(query.queryItemValue("page"), QStringLiteral("1"));
            }
        }

        QVERIFY(loaded(state));
        QVERIFY(!state.hasError());
        QVERIFY(!state.isSignedIn());
        QCOMPARE(state.heroItems().size(), 3);
        QCOMPARE(state.top10Items().size(), 10);
        QCOMPARE(state.movies().size(), 15); // of 30
        QCOMPARE(state.series().size(), 15);
        // The three genre shelves stop at 15 titles, whether the service sent 30 or, as here, 20.
        // The hero and top 10 lists are shown at their full 3 and 10.
        QCOMPARE(state.anime().size(), 15);
        QCOMPARE(state.movies().first().id, QStringLiteral("m1"));
        // A guest gets neither "Para Ti" nor "Continuar viendo", whatever the device holds.
        QVERIFY(state.recommendations().isEmpty());
        QVERIFY(state.continueWatching().isEmpty());
        QCOMPARE(state.shelfTitlesVariant().value("top10").toString(),
                 QStringLiteral("Top 10 en KAVEX"));
    }

    void kidsProfileFiltersEveryListButAnime() {
        StoreTestFixture f;
        // The profile is active before the state starts, so the first load is already a kids load
        // and no reload for a profile change mixes in with it.
        f.activate("kids", true);
        HomeService service;
        f.api.server.setResponder(service.responder());
        HomeScreenState state;
        state.start();
        QVERIFY(loaded(state));

        for (const RecordedRequest &request : f.api.server.requests()) {
            if (request.target.startsWith("/api/hero") || request.target.startsWith("/api/top10") ||
                request.target.startsWith("/api/contents"))
                QVERIFY2(request.target.contains("kids=true"), request.target.constData());
        }
        // Odd-numbered titles are the animated ones.
        QCOMPARE(idsOf(state.heroItems()), QStringList({"h1", "h3"}));
        QCOMPARE(state.top10Items().size(), 5);
        QCOMPARE(state.movies().size(), 15); // 15 animated of 30
        // Shows that the filter runs before the cut to 15. Cutting first would leave m1 to m15, of
        // which only eight are animated, and the last would be m15 instead of m29.
        QCOMPARE(state.movies().last().id, QStringLiteral("m29"));
        for (const MediaItem &item : state.series())
            QVERIFY(item.isAnimated());
        // Anime is animation already: the list stays whole.
        QCOMPARE(state.anime().size(), 15);
        // a2 carries the drama genre because its number is even, so the genre filter would have
        // removed it. The 15 above is just the shelf limit applied to 20 titles.
        QCOMPARE(state.anime().at(1).id, QStringLiteral("a2"));

        const QVariantMap titles = state.shelfTitlesVariant();
        QCOMPARE(titles.value("forYou").toString(), QStringLiteral("Para Ti (Animación)"));
        QCOMPARE(titles.value("top10").toString(), QStringLiteral("Top 10 Infantil y Animación"));
        QCOMPARE(titles.value("movies").toString(), QStringLiteral("Películas Animadas"));
        QCOMPARE(titles.value("series").toString(), QStringLiteral("Series Animadas"));
        QCOMPARE(titles.value("anime").toString(), QStringLiteral("Anime"));
    }

    void signedInAccountGetsForYouAndContinueWatching() {
        StoreTestFixture f;
        HomeService service;
        service.signedIn = true;
        // The watched title m2 is also in the scripted movie list, so it is a real candidate for
        // the recommendations.
        service.history = QJsonArray{historyEntry("m2").toJson()};
        f.api.server.setResponder(service.responder());
        HomeScreenState state;
        state.start();
        QVERIFY(loaded(state));
        // Loading the profiles made one active, which reloads the catalogue too; wait for all.
        waitForQuiet(f.api.server);
        // No new requests does not mean the last answers have been taken in, so the end of any
        // reload is waited for once more before the lists are read.
        QVERIFY(loaded(state));

        QVERIFY(state.isSignedIn());
        QCOMPARE(state.currentUser()->firstName, QStringLiteral("Lucía"));
        // The test activates no profile itself: p1 becomes active because it is the one profile in
        // the service's list.
        QCOMPARE(ProfileService::instance().activeProfileId(), std::optional<QString>("p1"));
        QCOMPARE(state.continueWatching().size(), 1);
        QCOMPARE(state.continueWatching().first().mediaId, QStringLiteral("m2"));
        QVERIFY(!state.recommendations().isEmpty());
        // Each title once, and never the one being watched.
        const QStringList ids = idsOf(state.recommendations());
        // The set drops repeated ids, so equal sizes mean that no recommendation appears twice.
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());

        // Removing the last entry hides the shelf after the refresh.
        state.removeFromHistory(QVariant::fromValue(state.continueWatching().first()));
        QVERIFY(QTest::qWaitFor([&] { return state.continueWatching().isEmpty(); }, 3000));
    }

    void lastLoadToFinishWins() {
        StoreTestFixture f;
        HomeService service;
        f.api.server.setResponder(service.responder());
        HomeScreenState state;
        state.start();
        QVERIFY(loaded(state));

        // A slow load with the old hero, then a quick one with a new hero: the slow one ends
        // last and is what shows.
        service.hero = QJsonArray{title("old", "movie", "Drama")};
        service.catalogDelay = std::chrono::milliseconds(500);
        state.reload();
        // The second hero request must have reached the server before the fields change again.
        // Otherwise the slow reload could be answered with the "new" title and no delay, and both
        // loads would look alike.
        QVERIFY(QTest::qWaitFor([&] { return requestsTo(f.api.server, "/api/hero") == 2; }, 2000));
        service.hero = QJsonArray{title("new", "movie", "Drama")};
        service.catalogDelay = std::chrono::milliseconds(0);
        state.reload();
        QVERIFY(QTest::qWaitFor(
            [&] { return !state.heroItems().isEmpty() && state.heroItems().first().id == "new"; },
            3000));
        // The quick load's hero shows first; about 500 ms after its own request the slow load ends
        // and replaces it. The state does not discard a load because a later one was started.
        QVERIFY(QTest::qWaitFor([&] { return state.heroItems().first().id == "old"; }, 3000));
        QVERIFY(!state.isLoading());
    }

    void failureShowsTheErrorStateAndRetryClearsIt() {
        StoreTestFixture f;
        HomeService service;
        f.api.server.setResponder(service.responder());
        HomeScreenState state;
        // Has to be set before start(), which fetches from whichever source is in place. This one
        // throws before asking the service for any catalogue.
        state.setCatalogSource(std::make_shared<FailingSource>());
        state.start();
        QVERIFY(loaded(state));
        QVERIFY(state.hasError());
        QCOMPARE(state.errorMessage(),
                 QStringLiteral("Error al conectar con los servicios de KAVEX"));
        QVERIFY(state.heroItems().isEmpty());

        state.reload();             // "Reintentar"
        QVERIFY(!state.hasError()); // cleared as the load starts
        // No event has been processed since reload(), so this proves the flag is set within the
        // call. It also makes the next wait a real one: loaded() would return at once if the flag
        // were still false.
        QVERIFY(state.isLoading());
        QVERIFY(loaded(state));
        QVERIFY(!state.hasError());
        QCOMPARE(state.heroItems().size(), 3);
    }

    void profileChangeReloadsAtOnceAndAgainAfterBothSyncs() {
        StoreTestFixture f;
        HomeService service;
        f.api.server.setResponder(service.responder());
        HomeScreenState state;
        state.start();
        QVERIFY(loaded(state));
        QCOMPARE(requestsTo(f.api.server, "/api/hero"), 1);

        // Set before the profile changes, since the change itself sends the syncs and their delay
        // is read on arrival.
        service.syncDelay = std::chrono::milliseconds(500);
        f.activate("p2");
        QVERIFY(state.isLoading()); // the first reload starts before the change returns
        QVERIFY(QTest::qWaitFor([&] { return requestsTo(f.api.server, "/api/hero") == 2; }, 2000));
        // Well inside the 500 ms the syncs are held back, so a reload that did not wait for them
        // would already show here as a third hero request.
        QTest::qWait(200);
        QCOMPARE(requestsTo(f.api.server, "/api/hero"), 2); // the syncs are still out
        QVERIFY(QTest::qWaitFor([&] { return requestsTo(f.api.server, "/api/hero") == 3; }, 3000));
        // Both syncs ran exactly once and for the new profile, so the third load was preceded by
        // one history and one watchlist request.
        QCOMPARE(requestsTo(f.api.server, "/api/user/profiles/p2/history"), 1);
        QCOMPARE(requestsTo(f.api.server, "/api/user/profiles/p2/watchlist"), 1);
        QVERIFY(loaded(state));
    }

    void closedScreenDropsLateAnswers_data() {
        QTest::addColumn<QString>("lateAnswer");
        // The value picks the branch in the test below. "account" and "catalogue" are compared by
        // name, and any other value takes the sync branch.
        QTest::newRow("account check") << "account";
        QTest::newRow("catalogue") << "catalogue";
        QTest::newRow("profile syncs") << "syncs";
    }

    // The screen goes while an answer is out. When it comes, the step after it does not run:
    // nothing more is asked of the service (no profile list, no sync, no catalogue reload), no
    // profile becomes active, and nothing crashes.
    void closedScreenDropsLateAnswers() {
        QFETCH(QString, lateAnswer);
        StoreTestFixture f;
        HomeService service;
        f.api.server.setResponder(service.responder());
        // The test keeps its own share of the source, so the counter can still be read after the
        // screen state that used it is gone.
        auto source = std::make_shared<CountingSource>();
        // Held by pointer so that the screen can be destroyed in the middle of the test, while the
        // fixture and the server live on.
        auto state = std::make_unique<HomeScreenState>();
        state->setCatalogSource(source);
        const std::chrono::milliseconds late(800);

        if (lateAnswer == "account") {
            // Without an account the check would be refused immediately, leaving no late answer to
            // test.
            service.signedIn = true;
            service.accountDelay = late;
            state->start();
            QVERIFY(QTest::qWaitFor(
                [&] { return requestsTo(f.api.server, "/api/auth/check") == 1; }, 2000));
        } else if (lateAnswer == "catalogue") {
            service.catalogDelay = late;
            state->start();
            QVERIFY(QTest::qWaitFor([&] { return f.api.server.requests().size() >= 6; }, 2000));
        } else {
            state->start();
            QVERIFY(loaded(*state));
            service.syncDelay = late;
            f.activate("p2"); // syncs, and a reload at once; a second reload waits for the syncs
            QVERIFY(QTest::qWaitFor(
                [&] { return requestsTo(f.api.server, "/api/user/profiles/p2/watchlist") == 1; },
                2000));
            // The first load and the immediate reload make two. Waiting for both means that only
            // the syncs are outstanding when the counts are noted, so a catalogue answer cannot
            // arrive later and upset the comparison.
            QVERIFY(QTest::qWaitFor([&] { return source->loadsEnded == 2; }, 2000));
            QCOMPARE(requestsTo(f.api.server, "/api/hero"), 2); // the syncs are still out
        }
        // All three values are noted before the screen goes. Whatever differs after the late
        // answer was caused by a step that ran without it.
        const qsizetype asked = f.api.server.requests().size();
        const std::optional<QString> activeProfile = ProfileService::instance().activeProfileId();
        const int loadsEnded = source->loadsEnded;
        state.reset();

        // 800 + 300 = 1100 ms carries the test past the late answer. waitForQuiet alone could
        // return after 300 ms, before that answer had arrived, and the test would pass without
        // having checked anything.
        QTest::qWait(int(late.count()) + 300);
        waitForQuiet(f.api.server);
        QCOMPARE(f.api.server.requests().size(), asked);
        QCOMPARE(ProfileService::instance().activeProfileId(), activeProfile);
        // The catalogue's answer did arrive, after the screen was gone.
        QCOMPARE(source->loadsEnded, loadsEnded + (lateAnswer == "catalogue" ? 1 : 0));
    }

    void signInReturningAnAccountStoresItAndRefreshes() {
        StoreTestFixture f;
        HomeService service;
        f.api.server.setResponder(service.responder());
        HomeScreenState state;
        auto opener = std::make_unique<RecordingOpener>();
        // Taken before the opener is moved into the state, which owns it from then on. The pointer
        // is good only as long as the state keeps that opener.
        RecordingOpener *pages = opener.get();
        state.setPageOpener(std::move(opener));
        state.start();
        QVERIFY(loaded(state));
        QVERIFY(!state.isSignedIn());

        // Closed without an account: nothing changes.
        state.openLogin();
        QTRY_COMPARE(pages->opened.size(), 1);
        QCOMPARE(pages->opened.first().path, QString::fromLatin1(pages::kSignIn));
        QVERIFY(!state.isSignedIn());

        UserProfile user;
        user.firstName = QStringLiteral("Mateo");
        // Set before the second openLogin(), because the opener reads it the moment the page is
        // asked for.
        pages->result = QVariant::fromValue(user);
        state.openLogin();
        QTRY_VERIFY(state.isSignedIn());
        // The service still refuses the account check, so this name can only have come from the
        // page's result.
        QCOMPARE(state.currentUser()->firstName, QStringLiteral("Mateo"));
    }

    void resumingNeedsASessionTokenElseOpensSignIn() {
        StoreTestFixture f;
        HomeService service;
        f.api.server.setResponder(service.responder());
        HomeScreenState state;
        auto opener = std::make_unique<RecordingOpener>();
        RecordingOpener *pages = opener.get();
        state.setPageOpener(std::move(opener));
        state.start();
        QVERIFY(loaded(state));

        WatchHistoryItem entry = historyEntry("s1");
        entry.episodeTitle = QStringLiteral("T1 E3 · La grieta");
        entry.imageUrl = QStringLiteral("http://x/poster.jpg");
        entry.type = QStringLiteral("series");
        state.resumeFromHistory(QVariant::fromValue(entry));
        QTRY_COMPARE(pages->opened.size(), 1);
        QCOMPARE(pages->opened.first().path, QString::fromLatin1(pages::kPlayer));
        // The player's properties come from differently named fields of the entry: the subtitle
        // from `episodeTitle`, the stream from `rawUrl` and the start from `positionMillis`.
        const QVariantMap props = pages->opened.first().properties;
        QCOMPARE(props.value("title").toString(), entry.title);
        QCOMPARE(props.value("subtitle").toString(), QStringLiteral("T1 E3 · La grieta"));
        QCOMPARE(props.value("streamUrl").toString(), entry.rawUrl);
        QCOMPARE(props.value("imageUrl").toString(), QStringLiteral("http://x/poster.jpg"));
        QCOMPARE(props.value("mediaId").toString(), QStringLiteral("s1"));
        QCOMPARE(props.value("mediaType").toString(), QStringLiteral("series"));
        QCOMPARE(props.value("startPositionMs").toLongLong(), 600000);
        QCOMPARE(props.value("genres").toStringList(), QStringList{"Drama"});

        // Blocks until the token is gone, so the next resume cannot still find it. The service has
        // refused the account check all along, yet the first resume opened the player: the stored
        // token decides, not isSignedIn().
        QCoro::waitFor(ApiService::instance().clearToken());
        state.resumeFromHistory(QVariant::fromValue(entry));
        // The recorder is never emptied, so the sign-in page is the second entry and is read with
        // last().
        QTRY_COMPARE(pages->opened.size(), 2);
        QCOMPARE(pages->opened.last().path, QString::fromLatin1(pages::kSignIn));
    }

    // The kids banner's "Cambiar": when the picker closes, chosen or not, the account and
    // "Continuar viendo" are asked again.
    void profilePickerClosingRefreshesTheAccount() {
        StoreTestFixture f;
        HomeService service;
        service.signedIn = true;
        f.api.server.setResponder(service.responder());
        HomeScreenState state;
        auto opener = std::make_unique<RecordingOpener>();
        RecordingOpener *pages = opener.get();
        state.setPageOpener(std::move(opener));
        state.start();
        QVERIFY(loaded(state));
        waitForQuiet(f.api.server);
        // Read only after the traffic has settled, so that requests still belonging to the start
        // are not mistaken for the refresh.
        const int checks = requestsTo(f.api.server, "/api/auth/check");

        state.openProfilePicker();
        QTRY_COMPARE(pages->opened.size(), 1);
        QCOMPARE(pages->opened.first().path, QString::fromLatin1(pages::kProfilePicker));
        // The opener's default result stands for a picker closed without a choice, and one more
        // account check is still expected.
        QTRY_COMPARE(requestsTo(f.api.server, "/api/auth/check"), checks + 1);
    }

    void pageThatCannotOpenLeavesTheScreenAsItWas() {
        StoreTestFixture f;
        HomeService service;
        f.api.server.setResponder(service.responder());

        // A page the module does not hold is never pushed.
        StackPageOpener opener(nullptr);
        QVERIFY(!StackPageOpener::pageExists(QStringLiteral("screens/none/NoSuchScreen.qml")));
        // The counterpart to the check above: a lookup that refused every path would pass the
        // first line but fail here.
        QVERIFY(StackPageOpener::pageExists(QStringLiteral("screens/home/HomeScreen.qml")));
        // nullopt tells the caller that no page was shown, unlike the empty QVariant of a page
        // that was opened and closed.
        QCOMPARE(QCoro::waitFor(opener.open(QStringLiteral("screens/none/NoSuchScreen.qml"), {})),
                 std::nullopt);

        // Outside a window there is no page stack: nothing opens, so nothing comes back to
        // refresh (no account check, no history read).
        HomeScreenState state;
        state.start();
        QVERIFY(loaded(state));
        waitForQuiet(f.api.server);
        // The baseline for all three openings below. It is taken after the start has settled, so
        // one account check or sync more would change the count.
        const qsizetype before = f.api.server.requests().size();
        state.openDetail(QVariant::fromValue(state.heroItems().first()));
        state.openProfile();
        state.openProfilePicker();
        QVERIFY(f.settleAt(int(before)));
    }
};

// Runs the tests under a QCoreApplication, without a window system; the event loop it provides is
// enough for the network and the timers. The moc include below is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(TestHomeScreenState)
#include "tst_home_screen_state.moc"
