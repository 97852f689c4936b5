// The title page's state against a scripted service: rows of a movie's parts, the initial
// season, the choosers, season changes and late answers, playing with next/previous actions,
// the watchlist toggle and the header height.
#include "data/services/api_service.h"
#include "presentation/navigation/app_pages.h"
#include "presentation/navigation/page_opener.h"
#include "presentation/screens/detail/detail_screen_state.h"
#include "store_test_fixture.h"

#include <QJSEngine>
#include <QJSValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <memory>

using namespace kavex;
using namespace kavex::test;

namespace {

// Drives the state of a title page from outside. DetailFixture hands the state an item, a
// recording opener and a script engine; open() starts loading, initDone() waits for it, and the
// tests then compare rows, choosers and the pages that were asked for. No page is ever shown:
// RecordingOpener logs the path and properties and reports the page as closed. Service answers
// come mostly from a responder that looks at the request target. The small builders make
// service-style JSON, which the items pass through MediaItem::fromJson.
QByteArray json(const QJsonObject &object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Numbers start at 1: parts("m03", 2) gives kavex:stream/m03/1 and kavex:stream/m03/2. The prefix
// shows in later checks whose rows are on screen.
QJsonArray parts(const QString &prefix, int count) {
    QJsonArray list;
    for (int i = 1; i <= count; ++i)
        list.append(QStringLiteral("kavex:stream/") + prefix + QStringLiteral("/") +
                    QString::number(i));
    return list;
}

// Without parts the key is left out altogether, so the item looks like one the service sent with
// no parts, not one with an empty list.
MediaItem movie(const QString &id, const QJsonArray &partes = {}) {
    QJsonObject object{
        {"id", id}, {"title", "Película " + id}, {"type", "movie"}, {"year", "2021"}};
    if (!partes.isEmpty())
        object.insert("partes", partes);
    return MediaItem::fromJson(object);
}

// Carries neither parts nor seasons, so what the page shows for it has to come from further
// requests.
MediaItem series(const QString &id) {
    return MediaItem::fromJson(
        QJsonObject{{"id", id}, {"title", "Serie " + id}, {"type", "series"}});
}

// The parts and their total are written together or not at all. A season built without them is the
// case in which the state has to ask the service for its episodes.
QJsonObject season(const QString &id, const QString &title, const QJsonArray &partes = {},
                   bool current = false) {
    QJsonObject object{{"id", id}, {"title", title}, {"is_current", current}};
    if (!partes.isEmpty()) {
        object.insert("partes", partes);
        object.insert("episodesTotal", partes.size());
    }
    return object;
}

/// Stands in for the page stack: records each page and closes it at once.
class RecordingOpener : public PageOpener {
public:
    struct Opened {
        QString path;
        QVariantMap properties;
    };
    // Not owned. It points at DetailFixture::opened, which has to outlive the opener.
    QList<Opened> *opened;

    explicit RecordingOpener(QList<Opened> *log)
        : opened(log) {}

    // The arguments are taken by value because a coroutine can outlive the caller's temporaries.
    QCoro::Task<std::optional<QVariant>> open(QString path, QVariantMap properties) override {
        opened->append({path, properties});
        // An optional that does hold something, namely an invalid QVariant: the page was closed
        // and gave no result. This is not the same as std::nullopt.
        const std::optional<QVariant> closed = QVariant();
        co_return closed;
    }
};

/// A page state wired to a recording opener and a script engine for the player's actions.
struct DetailFixture {
    // The state receives pointers to two members and a lambda holding `this`, so the fixture must
    // stay at one address: copying or moving it would leave the state tied to the old one.
    explicit DetailFixture(MediaItem item) {
        state.setPageOpener(std::make_unique<RecordingOpener>(&opened));
        state.setTopPageCloser([this] { ++closedTopPages; });
        state.setScriptEngine(&engine);
        state.setItem(std::move(item));
    }

    // Runs the event loop for up to 5 s; false means that loading never finished.
    bool initDone() {
        return QTest::qWaitFor([&] { return state.initDone(); }, 5000);
    }
    // The log also takes other pages, such as the sign-in page, so players are picked out by path
    // before they are counted.
    QList<RecordingOpener::Opened> players() const {
        QList<RecordingOpener::Opened> list;
        for (const auto &page : opened)
            if (page.path == QLatin1String(pages::kPlayer))
                list.append(page);
        return list;
    }
    QStringList rowTitles() const {
        QStringList titles;
        for (const Episode &episode : state.episodes())
            titles.append(episode.title);
        return titles;
    }

    // Members are destroyed in reverse order, so `state` goes first, while the engine and the log
    // it points to still exist. Keep it last.
    QJSEngine engine;
    QList<RecordingOpener::Opened> opened;
    // Counts requests to close the top page; nothing is really closed.
    int closedTopPages = 0;
    DetailScreenState state;
};

// The name has to be present and hold a callable script value, so an undefined entry does not
// pass. Where an action must be missing, the tests use contains() instead, which also rejects an
// entry that cannot be called.
bool hasAction(const QVariantMap &properties, const char *name) {
    return properties.contains(QLatin1String(name)) &&
           properties.value(QLatin1String(name)).value<QJSValue>().isCallable();
}

} // namespace

class TestDetailScreenState : public QObject {
    Q_OBJECT

private slots:
    // Three parts cover the three positions in a list: the first offers only a next action, the
    // middle one both, the last only a previous one.
    void movieWithPartsPlaysThemInOrderWithNeighbourActions() {
        StoreTestFixture f; // the service answers 404 to the episode list
        DetailFixture d(movie("m03", parts("m03", 3)));
        d.state.open();
        QVERIFY(d.initDone());

        QCOMPARE(d.state.episodeHeaderText(), QStringLiteral("Partes y Versiones Disponibles"));
        QCOMPARE(d.state.episodeCountText(), QStringLiteral("3 partes"));
        QCOMPARE(d.rowTitles(), (QStringList{"Parte 1", "Parte 2", "Parte 3"}));
        QVERIFY(!d.state.isLoadingEpisodes());

        // With no row chosen, play() takes the first. The page opens asynchronously, hence the
        // wait on the log.
        d.state.play();
        QVERIFY(QTest::qWaitFor([&] { return d.players().size() == 1; }, 3000));
        QVariantMap first = d.players().at(0).properties;
        QCOMPARE(first.value("streamUrl").toString(), QStringLiteral("kavex:stream/m03/1"));
        QCOMPARE(first.value("subtitle").toString(), QStringLiteral("Parte 1"));
        // The title of the next row travels with its action; on the last row it is empty.
        QCOMPARE(first.value("nextEpisodeTitle").toString(), QStringLiteral("Parte 2"));
        QVERIFY(hasAction(first, "nextEpisodeAction"));
        QVERIFY(!first.contains("previousEpisodeAction"));
        // The player resumes from the saved position: no start position is given.
        QVERIFY(!first.contains("startPositionMs"));

        // "Siguiente": the player is closed, then the next part opens from this page.
        first.value("nextEpisodeAction").value<QJSValue>().call();
        QVERIFY(QTest::qWaitFor([&] { return d.players().size() == 2; }, 3000));
        // Two players are logged but only one close was asked for: play() closes nothing, the
        // action closes the player it was called from.
        QCOMPARE(d.closedTopPages, 1);
        const QVariantMap second = d.players().at(1).properties;
        QCOMPARE(second.value("streamUrl").toString(), QStringLiteral("kavex:stream/m03/2"));
        QVERIFY(hasAction(second, "nextEpisodeAction"));
        QVERIFY(hasAction(second, "previousEpisodeAction"));

        // The last row has no next action.
        d.state.playEpisodeAt(2);
        // playEpisodeAt() counts from 0, so 2 is the third and last row.
        QVERIFY(QTest::qWaitFor([&] { return d.players().size() == 3; }, 3000));
        const QVariantMap last = d.players().at(2).properties;
        QVERIFY(!last.contains("nextEpisodeAction"));
        QVERIFY(last.value("nextEpisodeTitle").toString().isEmpty());
        QVERIFY(hasAction(last, "previousEpisodeAction"));

        // "Anterior" from the last part plays the second one.
        last.value("previousEpisodeAction").value<QJSValue>().call();
        QVERIFY(QTest::qWaitFor([&] { return d.players().size() == 4; }, 3000));
        // The fourth player has the same link as the second: one step back from index 2 is index
        // 1.
        QCOMPARE(d.players().at(3).properties.value("streamUrl").toString(),
                 QStringLiteral("kavex:stream/m03/2"));
    }

    // The second episode, "Dos", has no link. It still counts as a row, yet the first is not given
    // a next action that could play nothing.
    void neighbourWithoutLinkGivesNoAction() {
        StoreTestFixture f;
        f.api.server.setResponder(
            [](const RecordedRequest &request) -> std::optional<ScriptedResponse> {
                if (request.target == "/api/detail/m40/episodes")
                    return ScriptedResponse::json(
                        200, json({{"episodes",
                                    QJsonArray{QJsonObject{{"title", "Uno"},
                                                           {"raw_url", "kavex:stream/m40/1"}},
                                               QJsonObject{{"title", "Dos"}}}}}));
                // Leaves the request to the server's usual answer, so a test scripts only the
                // targets it is about.
                return std::nullopt;
            });
        // The movie brings no parts of its own, so its rows come from the scripted episode list.
        DetailFixture d(movie("m40"));
        d.state.open();
        QVERIFY(d.initDone());
        QCOMPARE(d.state.episodeCount(), 2);
        d.state.playEpisodeAt(0);
        QVERIFY(QTest::qWaitFor([&] { return d.players().size() == 1; }, 3000));
        QVERIFY(!d.players().at(0).properties.contains("nextEpisodeAction"));
    }

    // The opened entry is "s01". With no match the page starts at index 0; a season with the
    // entry's own id is chosen at index 1; and in the last row the current season at index 1 is
    // taken although the entry's own follows at index 2.
    void initialSeason_data() {
        QTest::addColumn<QJsonArray>("seasons");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("header");
        QTest::newRow("none matches: the first")
            << QJsonArray{season("x1", "Temporada 1"), season("x2", "Temporada 2")} << 0
            << "Episodios • Temporada 1";
        QTest::newRow("the entry's own season")
            << QJsonArray{season("x1", "Temporada 1"), season("s01", "Temporada 2")} << 1
            << "Episodios • Temporada 2";
        QTest::newRow("a current season listed first wins")
            << QJsonArray{season("x1", "Temporada 1"), season("x2", "Temporada 2", {}, true),
                          season("s01", "Temporada 3")}
            << 1 << "Episodios • Temporada 2";
    }
    void initialSeason() {
        QFETCH(QJsonArray, seasons);
        QFETCH(int, expected);
        QFETCH(QString, header);
        StoreTestFixture f;
        f.api.server.setResponder(
            [&](const RecordedRequest &request) -> std::optional<ScriptedResponse> {
                if (request.target == "/api/detail/s01/seasons")
                    return ScriptedResponse::json(200, json({{"seasons", seasons}}));
                return std::nullopt;
            });
        DetailFixture d(series("s01"));
        d.state.open();
        QVERIFY(d.initDone());
        QCOMPARE(d.state.selectedSeasonIndex(), expected);
        // The header repeats the title of the chosen season, so a wrong index would show here as
        // well.
        QCOMPARE(d.state.episodeHeaderText(), header);
    }

    // A chooser with a single choice is hidden. The rows change one count at a time, so a state
    // that mixed up seasons and qualities would fail.
    void choosersOnlyForMoreThanOne_data() {
        QTest::addColumn<int>("seasonCount");
        QTest::addColumn<int>("qualityCount");
        QTest::addColumn<bool>("seasonChooser");
        QTest::addColumn<bool>("qualityChooser");
        QTest::newRow("one season, one quality") << 1 << 1 << false << false;
        QTest::newRow("two seasons, one quality") << 2 << 1 << true << false;
        QTest::newRow("one season, two qualities") << 1 << 2 << false << true;
    }
    void choosersOnlyForMoreThanOne() {
        QFETCH(int, seasonCount);
        QFETCH(int, qualityCount);
        QFETCH(bool, seasonChooser);
        QFETCH(bool, qualityChooser);
        StoreTestFixture f;
        QJsonArray seasons;
        // The first season gets the id "k1", the same as the entry opened below. Every season
        // brings its two parts, so none depends on a further episode request.
        for (int i = 1; i <= seasonCount; ++i)
            seasons.append(season("k" + QString::number(i), "Temporada " + QString::number(i),
                                  parts("k" + QString::number(i), 2)));
        f.api.server.setResponder(
            [&](const RecordedRequest &request) -> std::optional<ScriptedResponse> {
                if (request.target == "/api/detail/k1/seasons")
                    return ScriptedResponse::json(200, json({{"seasons", seasons}}));
                return std::nullopt;
            });
        QJsonObject qualities;
        // Gives the labels "360p" and, for a count of two, "720p", each with one part.
        for (int i = 1; i <= qualityCount; ++i)
            qualities.insert(QString::number(i * 360) + "p",
                             QJsonObject{{"partes", parts("q", 1)}});
        QJsonObject object{
            {"id", "k1"}, {"title", "Serie"}, {"type", "series"}, {"calidades", qualities}};
        DetailFixture d(MediaItem::fromJson(object));
        d.state.open();
        QVERIFY(d.initDone());
        QCOMPARE(d.state.seasons().size(), seasonCount);
        QCOMPARE(d.state.showsSeasonChooser(), seasonChooser);
        QCOMPARE(d.state.showsQualityChooser(), qualityChooser);
    }

    // Choosing a quality swaps the rows only if that quality has parts; otherwise the chooser
    // moves and the rows stay.
    void qualityWithoutPartsChangesOnlyTheValue() {
        StoreTestFixture f;
        // A QJsonObject sorts its keys, here "1080p", "720p", "SD", which is why "1080p" is the
        // preset value below. The "SD" entry is empty on purpose, and the prefix "sd" belongs to
        // the parts of "720p".
        const QJsonObject qualities{{"1080p", QJsonObject{{"partes", parts("hd", 2)}}},
                                    {"720p", QJsonObject{{"partes", parts("sd", 2)}}},
                                    {"SD", QJsonObject{}}};
        QJsonObject object{{"id", "m05"},
                           {"title", "Película"},
                           {"type", "movie"},
                           {"partes", parts("m05", 3)},
                           {"calidades", qualities}};
        DetailFixture d(MediaItem::fromJson(object));
        d.state.open();
        QVERIFY(d.initDone());
        QCOMPARE(d.state.qualityDropdownValue(), QStringLiteral("1080p"));
        QCOMPARE(d.state.episodeCount(), 3); // the item's own parts until a quality is picked

        // No wait is needed: the parts are already in the item, so the rows change within the
        // call.
        d.state.chooseQuality("720p");
        QCOMPARE(d.state.episodes().first().rawUrl, std::optional<QString>("kavex:stream/sd/1"));
        QCOMPARE(d.state.episodeCount(), 2);
        d.state.chooseQuality("SD");
        QCOMPARE(d.state.qualityDropdownValue(), QStringLiteral("SD"));
        // Still the "720p" rows, though the chooser now says "SD".
        QCOMPARE(d.state.episodes().first().rawUrl, std::optional<QString>("kavex:stream/sd/1"));
    }

    // The first quality is the default one, so the chooser keeps the service's order rather
    // than the sorted one a JSON object gives, on every listing a title page is opened from.
    void qualitiesKeepTheServicesOrder_data() {
        // Names the call that fetches the item; the test turns it into one of four ApiService
        // methods.
        QTest::addColumn<QString>("listing");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("qualities");
        // Brackets inside texts, nested values and a text that reads like the key itself.
        const QByteArray entry =
            "{\"_id\": \"m05\", \"title\": \"Pel\\u00edcula {\\\"calidades\\\": 1}\", "
            "\"type\": \"movie\", \"calidades\": {"
            "\"720p\": {\"partes\": [\"kavex:stream\\/m05\\/720p\\/1\"]}, "
            "\"1080p\": {\"partes\": [\"a}b\", \"{\", {\"x\": [1, {\"y\": \"]\"}]}]}, "
            "\"480p\": null}}";
        // Sorted keys would read "1080p", "480p", "720p", so this list passes only if the order
        // was taken from the text of the answer. "480p" stays in it although its value is null.
        const QStringList served{"720p", "1080p", "480p"};
        // An entry without qualities comes first, so the order has to be attached to the right
        // item and not to the first one.
        QTest::newRow("contents page")
            << "contents"
            << QByteArray("{\"total\": 2, \"items\": [{\"_id\": \"m01\"}, ") + entry + "]}"
            << served;
        QTest::newRow("contents, bare list") << "contents"
                                             << "[" + entry + "]" << served;
        QTest::newRow("top 10") << "top10"
                                << "[{\"_id\": \"m01\"}, " + entry + "]" << served;
        QTest::newRow("hero") << "hero"
                              << "[" + entry + "]" << served;
        QTest::newRow("search") << "search"
                                << "{\"results\": [" + entry + "]}" << served;
        QTest::newRow("escaped labels")
            << "top10"
            << QByteArray("[{\"_id\": \"m05\", \"calidades\": {\"Z \\\"4K\\\"\": {}, "
                          "\"caf\\u00e9\": {}, \"a\\\\b\": {}, \"\\ud83c\\udfac\": {}, "
                          "\"\\/x\": {}}}]")
            << QStringList{"Z \"4K\"", "café", "a\\b", "🎬", "/x"};
    }

    void qualitiesKeepTheServicesOrder() {
        QFETCH(QString, listing);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, qualities);
        StoreTestFixture f;
        // A single answer is queued, and the listing call uses it. The page opened later gets no
        // scripted answer, so its qualities can come only from the listed item.
        f.api.server.enqueue(200, body);
        ApiService &api = ApiService::instance();
        QList<MediaItem> items;
        if (listing == u"contents")
            items = QCoro::waitFor(api.getContents(QStringLiteral("movie"), 30));
        else if (listing == u"top10")
            items = QCoro::waitFor(api.getTop10Items());
        else if (listing == u"hero")
            items = QCoro::waitFor(api.getHeroItems());
        else if (listing == u"search")
            items = QCoro::waitFor(api.search(QStringLiteral("Película")));
        // Looked up by id because some listings put "m01" first.
        const auto found = std::find_if(items.cbegin(), items.cend(),
                                        [](const MediaItem &item) { return item.id == u"m05"; });
        // Has to come before *found, since dereferencing the end iterator is undefined.
        QVERIFY(found != items.cend());

        DetailFixture d(*found);
        d.state.open();
        QVERIFY(d.initDone());
        QCOMPARE(d.state.qualities(), qualities);
        // The first quality served is the preset one, so a lost order would also change what is
        // selected.
        QCOMPARE(d.state.qualityDropdownValue(), qualities.first());
    }

    // The first and third seasons bring their parts, the second has to be fetched. Leaving the
    // second before its answer arrives makes that answer belong to a season no longer shown.
    void lateEpisodesForAnotherSeasonAreDropped() {
        StoreTestFixture f;
        const QJsonArray seasons{season("v1", "Temporada 1", parts("v1", 2), true),
                                 season("v2", "Temporada 2"),
                                 season("v3", "Temporada 3", parts("v3", 4))};
        f.api.server.setResponder(
            [&](const RecordedRequest &request) -> std::optional<ScriptedResponse> {
                if (request.target == "/api/detail/v1/seasons")
                    return ScriptedResponse::json(200, json({{"seasons", seasons}}));
                if (request.target == "/api/detail/v2/episodes") {
                    ScriptedResponse late = ScriptedResponse::json(
                        200, json({{"episodes",
                                    QJsonArray{QJsonObject{{"title", "Tarde"},
                                                           {"raw_url", "kavex:stream/v2/1"}}}}}));
                    // Long enough for the third season to be chosen while this answer is still on
                    // its way.
                    late.delay = std::chrono::milliseconds(600);
                    return late;
                }
                return std::nullopt;
            });
        DetailFixture d(series("v1"));
        d.state.open();
        QVERIFY(d.initDone());
        QCOMPARE(d.state.episodeCount(), 2);

        d.state.chooseSeason(1);
        // The second season has no parts, so choosing it starts a lookup.
        QVERIFY(d.state.isLoadingEpisodes());
        d.state.chooseSeason(2); // known parts: rows at once
        QCOMPARE(d.state.episodeCount(), 4);
        QVERIFY(!d.state.isLoadingEpisodes());

        // Makes sure that the request really reached the server. Without this the test could pass
        // with no late answer to drop.
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (const RecordedRequest &r : f.api.server.requests())
                    if (r.target == "/api/detail/v2/episodes")
                        return true;
                return false;
            },
            3000));
        // 900 ms against a delay of 600 ms, so the answer has arrived by the time the rows are
        // checked.
        QTest::qWait(900); // past the late answer
        QCOMPARE(d.state.selectedSeasonIndex(), 2);
        // Had the late answer been taken, there would be one row named "Tarde". Parts without
        // titles are numbered from 1.
        QCOMPARE(d.rowTitles(),
                 (QStringList{"Episodio 1", "Episodio 2", "Episodio 3", "Episodio 4"}));
        QCOMPARE(d.state.episodeHeaderText(), QStringLiteral("Episodios • Temporada 3"));
    }

    // The second season has no parts and neither its detail nor its episode list is scripted.
    // Loading still has to end, with the empty note in place of rows.
    void seasonWithNothingEndsInItsEmptyNote() {
        StoreTestFixture f;
        const QJsonArray seasons{season("w1", "Temporada 1", parts("w1", 2), true),
                                 season("w2", "Temporada 2")};
        f.api.server.setResponder(
            [&](const RecordedRequest &request) -> std::optional<ScriptedResponse> {
                if (request.target == "/api/detail/w1/seasons")
                    return ScriptedResponse::json(200, json({{"seasons", seasons}}));
                return std::nullopt; // no detail, no episodes for the second season
            });
        DetailFixture d(series("w1"));
        d.state.open();
        QVERIFY(d.initDone());
        d.state.chooseSeason(1);
        // Loading is on right after the choice, so the wait below sees a real change and not a
        // flag that was never raised.
        QVERIFY(d.state.isLoadingEpisodes());
        QVERIFY(QTest::qWaitFor([&] { return !d.state.isLoadingEpisodes(); }, 3000));
        QVERIFY(d.state.showsSeasonEmpty());
        // The first season's rows are gone: "Reproducir" must not play another season.
        QCOMPARE(d.state.episodeCount(), 0);
    }

    // The season is sent without parts, but its own detail answer has five, and those become the
    // rows.
    void seasonDetailFillsPartsOfASeasonWithoutThem() {
        StoreTestFixture f;
        const QJsonArray seasons{season("d1", "Temporada 1", parts("d1", 2), true),
                                 season("d2", "Temporada 2")};
        f.api.server.setResponder(
            [&](const RecordedRequest &request) -> std::optional<ScriptedResponse> {
                if (request.target == "/api/detail/d1/seasons")
                    return ScriptedResponse::json(200, json({{"seasons", seasons}}));
                if (request.target == "/api/detail/d2")
                    return ScriptedResponse::json(
                        200, json({{"id", "d2"}, {"type", "series"}, {"partes", parts("d2", 5)}}));
                return std::nullopt;
            });
        DetailFixture d(series("d1"));
        d.state.open();
        QVERIFY(d.initDone());
        d.state.chooseSeason(1);
        // Waits on the row count because the detail is fetched asynchronously.
        QVERIFY(QTest::qWaitFor([&] { return d.state.episodeCount() == 5; }, 3000));
        QVERIFY(!d.state.isLoadingEpisodes());
        // The season list gave no total for this season; it is filled in from the five parts that
        // were fetched.
        QCOMPARE(d.state.seasons().at(1).episodesTotal, 5);
    }

    // Pressing play while the rows are loading is remembered and carried out once they arrive,
    // with no second press.
    void playOnLoadingMovieWaitsForTheFirstRow() {
        StoreTestFixture f;
        f.api.server.setResponder(
            [](const RecordedRequest &request) -> std::optional<ScriptedResponse> {
                if (request.target == "/api/detail/m50/episodes") {
                    ScriptedResponse slow = ScriptedResponse::json(
                        200,
                        json({{"episodes",
                               QJsonArray{QJsonObject{{"title", "Versión extendida"},
                                                      {"raw_url", "kavex:stream/m50/ext"}},
                                          QJsonObject{{"title", "Versión cine"},
                                                      {"raw_url", "kavex:stream/m50/cine"}}}}}));
                    slow.delay = std::chrono::milliseconds(500);
                    return slow;
                }
                return std::nullopt;
            });
        DetailFixture d(movie("m50"));
        d.state.open();
        QVERIFY(d.state.isLoadingEpisodes());
        d.state.play();
        // 200 ms lies well inside the 500 ms delay, so a player logged by now would have opened
        // without a row to play.
        QTest::qWait(200);
        QVERIFY(d.players().isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return d.players().size() == 1; }, 3000));
        // The service's first row is played, whatever its title.
        QCOMPARE(d.players().at(0).properties.value("streamUrl").toString(),
                 QStringLiteral("kavex:stream/m50/ext"));
    }

    // Without a session play() leads to the sign-in page. The opener closes that page at once and
    // without a result, and the state must not go on to the player after that.
    void playWithoutSignInOpensSignInAndNothingPlays() {
        StoreTestFixture f;
        // Has to happen before play(), which then finds no session.
        QCoro::waitFor(ApiService::instance().clearToken());
        DetailFixture d(movie("m03", parts("m03", 3)));
        d.state.open();
        QVERIFY(d.initDone());
        d.state.play();
        QVERIFY(QTest::qWaitFor([&] { return !d.opened.isEmpty(); }, 3000));
        // Gives a player opened by mistake after the sign-in page time to show up in the log.
        QTest::qWait(100);
        QCOMPARE(d.opened.size(), 1);
        QCOMPARE(d.opened.at(0).path, QLatin1String(pages::kSignIn));
    }

    // The watchlist can be changed without a session, and the toggle works in both directions.
    void watchlistToggleTwiceReturnsWithoutSignIn() {
        StoreTestFixture f;
        QCoro::waitFor(ApiService::instance().clearToken());
        DetailFixture d(movie("m03", parts("m03", 1)));
        d.state.open();
        QVERIFY(d.initDone());
        QVERIFY(!d.state.isInWatchlist());
        d.state.toggleWatchlist();
        // The change is asynchronous, so the first toggle is awaited before the second; otherwise
        // the second could start from the old value.
        QVERIFY(QTest::qWaitFor([&] { return d.state.isInWatchlist(); }, 3000));
        d.state.toggleWatchlist();
        QVERIFY(QTest::qWaitFor([&] { return !d.state.isInWatchlist(); }, 3000));
        // No sign-in page was asked for, unlike with play().
        QVERIFY(d.opened.isEmpty());
    }

    // The rows fit 55% of the window height, held between 340 and 520: 700 gives 385, 500 would
    // give 275 and is raised to 340, 1200 would give 660 and is cut to 520.
    void headerHeight_data() {
        QTest::addColumn<qreal>("windowHeight");
        QTest::addColumn<qreal>("expected");
        QTest::newRow("short window") << 500.0 << 340.0;
        QTest::newRow("middle") << 700.0 << 385.0;
        QTest::newRow("tall window") << 1200.0 << 520.0;
    }
    // The method is static and works on the number alone, so neither a service nor a page state is
    // set up.
    void headerHeight() {
        QFETCH(qreal, windowHeight);
        QFETCH(qreal, expected);
        QCOMPARE(DetailScreenState::headerHeight(windowHeight), expected);
    }

    // Closing the page gives up both the pending episode list and the play() waiting for it.
    void lateAnswersAfterCloseAreDropped() {
        StoreTestFixture f;
        f.api.server.setResponder(
            [](const RecordedRequest &request) -> std::optional<ScriptedResponse> {
                if (request.target == "/api/detail/m60/episodes") {
                    ScriptedResponse slow = ScriptedResponse::json(
                        200, json({{"episodes",
                                    QJsonArray{QJsonObject{{"raw_url", "kavex:stream/x"}}}}}));
                    // Keeps the answer on its way while play() and close() are called below.
                    slow.delay = std::chrono::milliseconds(300);
                    return slow;
                }
                return std::nullopt;
            });
        auto d = std::make_unique<DetailFixture>(movie("m60"));
        d->state.open();
        d->state.play();
        d->state.close();
        // Twice the delay of the answer, so it has arrived and been ignored by the time of the
        // checks.
        QTest::qWait(600);
        // The flag is still up because the dropped answer changed nothing, not even the end of
        // loading.
        QVERIFY(d->state.isLoadingEpisodes());
        // The remembered play() must not open a player from a page that is already closed.
        QVERIFY(d->players().isEmpty());
    }
};

QTEST_MAIN(TestDetailScreenState)
#include "tst_detail_screen_state.moc"
