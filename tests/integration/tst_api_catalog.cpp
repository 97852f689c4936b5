// Catalog listings, genres, search, detail, seasons and episodes against a scripted service.

#include "api_test_fixture.h"

#include <QTest>

using namespace kavex;
using namespace kavex::test;

// JSON bodies write "/" as "\/" in URLs: moc takes a "//" inside a raw string for a comment.

class TestApiCatalog : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a key, which listingRequests() maps to one call, with the exact request
    // target expected. Targets are compared byte for byte, so parameter order and percent-encoding
    // are part of the contract. A key with no branch there sends nothing and fails the request
    // count.
    void listingRequests_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QByteArray>("target");
        // The call passes only type and limit: page=1 is filled in by default, while an omitted
        // genre or kids flag adds no parameter.
        QTest::addRow("contents") << "contents"
                                  << QByteArray("/api/contents?type=movie&limit=30&page=1");
        // A space becomes %20, not "+", and "ó" is sent as its two UTF-8 bytes, %C3%B3.
        QTest::addRow("contents genre kids")
            << "contentsGenreKids"
            << QByteArray(
                   "/api/"
                   "contents?type=anime&limit=24&page=3&genre=Ciencia%20ficci%C3%B3n&kids=true");
        QTest::addRow("top10") << "top10" << QByteArray("/api/top10");
        QTest::addRow("top10 kids") << "top10Kids" << QByteArray("/api/top10?kids=true");
        QTest::addRow("hero kids") << "heroKids" << QByteArray("/api/hero?kids=true");
        QTest::addRow("genres") << "genres" << QByteArray("/api/genres");
        // The leading space goes out as %20, so the text is not trimmed before sending. The "&"
        // has to become %26, or "gon" would be read as a separate parameter.
        QTest::addRow("search") << "search" << QByteArray("/api/search?q=%20Dr%26gon&page=1");
        QTest::addRow("search typed kids")
            << "searchTypedKids" << QByteArray("/api/search?q=luz&page=1&type=series&kids=true");
        QTest::addRow("detail") << "detail" << QByteArray("/api/detail/abc123");
        QTest::addRow("episodes") << "episodes" << QByteArray("/api/detail/s2/episodes");
    }

    // No answer is enqueued and the results are dropped, because only the recorded request is
    // judged.
    void listingRequests() {
        QFETCH(QString, call);
        QFETCH(QByteArray, target);
        ApiTestFixture f;
        f.signIn(); // catalog calls never send it
        ApiService &api = f.api();
        if (call == u"contents")
            await(api.getContents(QStringLiteral("movie"), 30));
        else if (call == u"contentsGenreKids")
            await(api.getContents(QStringLiteral("anime"), 24, 3, QStringLiteral("Ciencia ficción"),
                                  true));
        else if (call == u"top10")
            await(api.getTop10Items());
        else if (call == u"top10Kids")
            await(api.getTop10Items(true));
        else if (call == u"heroKids")
            await(api.getHeroItems(true));
        else if (call == u"genres")
            await(api.getGenres());
        else if (call == u"search")
            await(api.search(QStringLiteral(" Dr&gon")));
        else if (call == u"searchTypedKids")
            await(api.search(QStringLiteral("luz"), QStringLiteral("series"), true));
        else if (call == u"detail")
            await(api.getDetail(QStringLiteral("abc123")));
        else if (call == u"episodes")
            await(api.getEpisodes(QStringLiteral("s2")));

        // A failed QCOMPARE leaves the function, so lastRequest() is read only once a request is
        // known to exist.
        QCOMPARE(f.server.requests().size(), 1);
        const RecordedRequest request = f.server.lastRequest();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.target, target);
        // The sign-in above gives this check its weight: without a session, a missing header would
        // prove nothing.
        QVERIFY(!request.hasHeader("Authorization"));
    }

    // Covers the two accepted shapes, an object with "items" or the list itself. Everything else
    // ends as an empty list, so a caller cannot tell a failed read from a catalog with no entries.
    void contentsAcceptObjectOrBareList_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");
        QTest::addRow("items object")
            << QByteArray(R"({"items": [{"_id": "a"}, {"_id": "b"}]})") << 2;
        QTest::addRow("bare list") << QByteArray(R"([{"_id": "a"}])") << 1;
        QTest::addRow("no items") << QByteArray(R"({"total": 0})") << 0;
        // The read is all or nothing: the 7 also discards the valid entry "a", giving 0 and not 1.
        QTest::addRow("one bad element") << QByteArray(R"([{"_id": "a"}, 7])") << 0;
        QTest::addRow("scalar") << QByteArray("42") << 0;
        // NaN is not valid JSON, so the whole body is refused. The profile history read does
        // accept it, see "two entries" in TestApiHistory.
        QTest::addRow("NaN is not tolerated here")
            << QByteArray(R"([{"_id": "a", "rating": NaN}])") << 0;
    }

    void contentsAcceptObjectOrBareList() {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        ApiTestFixture f;
        f.server.enqueue(200, body);
        QCOMPARE(await(f.api().getContents(QStringLiteral("movie"), 30)).size(), count);
    }

    // Shows the three outcomes for an image field: a path on the service gets the base URL in
    // front, a full URL stays as it is, and an absent field becomes an empty string.
    void listingsMakeImagesAbsolute() {
        ApiTestFixture f;
        f.server.enqueue(
            200, R"([{"_id": "a", "poster": "/p/a.jpg", "banner_url": "https:\/\/cdn/b.jpg"},
                                  {"_id": "b"}])");
        const QList<MediaItem> items = await(f.api().getHeroItems());
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].imageUrl, std::optional<QString>(f.server.baseUrl() + "/p/a.jpg"));
        QCOMPARE(items[0].bannerUrl, std::optional<QString>(QStringLiteral("https://cdn/b.jpg")));
        // The expected value is an optional that holds an empty string. An optional without a
        // value would not compare equal to it.
        QCOMPARE(items[1].imageUrl, std::optional<QString>(QString()));
    }

    // Titles are matched without regard to case or outer spaces, so "Luz " and "luz" merge into
    // one entry and the movie stays separate: three entries become two.
    void seriesListingsAreGrouped() {
        ApiTestFixture f;
        const QByteArray body = R"({"items": [
            {"_id": "s2", "title": "Luz ", "type": "series", "year": 2021, "temporada": "T2"},
            {"_id": "m1", "title": "Película", "type": "movie"},
            {"_id": "s1", "title": "luz", "type": "series", "year": 2019, "temporada": "T1"}]})";
        f.server.enqueue(200, body);
        const QList<MediaItem> series = await(f.api().getContents(QStringLiteral("series"), 30));
        QCOMPARE(series.size(), 2);
        // The group takes the id of the 2019 entry, although the 2021 one is listed first.
        QCOMPARE(series[0].id, QStringLiteral("s1"));
        QCOMPARE(series[0].seasonsTotal, 2);

        // Top 10 shows the entries as the service lists them.
        const qsizetype list = body.indexOf('[');
        // Cuts the same three entries out as a bare list; the + 1 keeps the closing bracket.
        // Reusing the data shows that the differing count comes from the call and not from the
        // input.
        f.server.enqueue(200, body.mid(list, body.lastIndexOf(']') - list + 1));
        QCOMPARE(await(f.api().getTop10Items()).size(), 3);
    }

    // Separates a usable answer, which is returned as it stands, from a failed one, which is
    // replaced by the built-in genres.
    void genres_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("expected");
        const QStringList builtIn = ApiService::builtInGenres();
        QTest::addRow("service list") << 200 << QByteArray(R"({"genres": ["Drama", "Anime"]})")
                                      << QStringList{"Drama", "Anime"};
        // An empty list is a valid answer and stays empty; it does not bring in the built-in
        // genres.
        QTest::addRow("empty list") << 200 << QByteArray(R"({"genres": []})") << QStringList();
        // The status outweighs the body: this list is well formed, but with a 500 it is ignored.
        QTest::addRow("status 500") << 500 << QByteArray(R"({"genres": ["Drama"]})") << builtIn;
        // One element that is not text voids the whole list, so "Drama" is not kept on its own.
        QTest::addRow("non-text element")
            << 200 << QByteArray(R"({"genres": ["Drama", 3]})") << builtIn;
        // Genres must come inside an object, unlike getContents(), which also takes a bare list.
        QTest::addRow("bare list") << 200 << QByteArray(R"(["Drama"])") << builtIn;
    }

    void genres() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, expected);
        ApiTestFixture f;
        f.server.enqueue(status, body);
        QCOMPARE(await(f.api().getGenres()), expected);
        // The fallback rows compare the result with builtInGenres() itself and would pass whatever
        // it held. Pinning its size and both ends catches an accidental change to that list.
        QCOMPARE(ApiService::builtInGenres().size(), 16);
        QCOMPARE(ApiService::builtInGenres().first(), QStringLiteral("Acción"));
        QCOMPARE(ApiService::builtInGenres().last(), QStringLiteral("Terror"));
    }

    // Text made only of spaces is answered with an empty list and no request. This has to be
    // checked first, as the later searches add to the recorded requests.
    void searchNeedsWordsAndAnObject() {
        ApiTestFixture f;
        QVERIFY(await(f.api().search(QStringLiteral("   "))).isEmpty());
        QVERIFY(f.server.requests().isEmpty());

        // A bare list counts as no result here; the same entry under "results" in an object is
        // found.
        f.server.enqueue(200, R"([{"_id": "a"}])");
        QVERIFY(await(f.api().search(QStringLiteral("a"))).isEmpty());
        f.server.enqueue(200, R"({"results": [{"_id": "a"}]})");
        QCOMPARE(await(f.api().search(QStringLiteral("a"))).size(), 1);
    }

    // Covers a single title: an object yields an item, while a list yields no value at all, even
    // when it holds the right entry.
    void detail() {
        ApiTestFixture f;
        f.server.enqueue(200, R"({"_id": "abc", "title": "Uno", "image_url": "img/a.jpg"})");
        const std::optional<MediaItem> item = await(f.api().getDetail(QStringLiteral("abc")));
        QVERIFY(item);
        QCOMPARE(item->title, QStringLiteral("Uno"));
        // The path "img/a.jpg" has no leading slash, so one is put between it and the base URL.
        QCOMPARE(item->imageUrl, std::optional<QString>(f.server.baseUrl() + "/img/a.jpg"));
        QCOMPARE(item->bannerUrl, std::optional<QString>(QString()));

        f.server.enqueue(200, R"([{"_id": "abc"}])");
        QVERIFY(!await(f.api().getDetail(QStringLiteral("abc"))));

        // The qualities as the service ordered them, not sorted.
        f.server.enqueue(200,
                         R"({"_id": "abc", "calidades": {"720p": {}, "1080p": {}, "480p": {}}})");
        const std::optional<MediaItem> ordered = await(f.api().getDetail(QStringLiteral("abc")));
        QVERIFY(ordered);
        // QJsonObject keeps its keys sorted, so taking the labels from one would give 1080p, 480p,
        // 720p. The service's order has to be preserved some other way.
        QCOMPARE(ordered->qualityLabels(), (QStringList{"720p", "1080p", "480p"}));
    }

    // The first item never gets a type and so has no seasons to ask for. The second already
    // carries its list, which is handed back unchanged.
    void seasonsOfAMovieOrAGroupedSeriesNeedNoRequest() {
        ApiTestFixture f;
        MediaItem movie;
        movie.id = QStringLiteral("m1");
        QVERIFY(await(f.api().getSeasons(movie)).isEmpty());

        MediaItem series;
        series.type = QStringLiteral("series");
        Season season;
        season.id = QStringLiteral("s1");
        series.seasons = QList<Season>{season};
        QCOMPARE(await(f.api().getSeasons(series)), QList<Season>{season});
        // Checked once at the end, so it covers both calls.
        QVERIFY(f.server.requests().isEmpty());
    }

    // Unlike the catalog listings, this read skips a bad element: of "s1", 5 and "s2", two seasons
    // remain and "s2" moves to index 1.
    void seasonsFromTheService() {
        ApiTestFixture f;
        f.server.enqueue(200, R"({"seasons": [{"id": "s1", "season": "T1"}, 5,
                                              {"id": "s2", "season": "T2", "is_current": true}]})");
        MediaItem series;
        series.id = QStringLiteral("x/1");
        series.type = QStringLiteral("anime");
        const QList<Season> seasons = await(f.api().getSeasons(series));
        // The "/" in the id is sent as %2F, which keeps the id within one path segment.
        QCOMPARE(f.server.lastRequest().target, QByteArray("/api/detail/x%2F1/seasons"));
        QCOMPARE(seasons.size(), 2);
        QCOMPARE(seasons[1].id, QStringLiteral("s2"));
        QVERIFY(seasons[1].isCurrent);
    }

    // When the seasons request fails, getSeasons() searches for the title, so each half enqueues
    // two answers in that order: a 404 for the seasons, then the search results.
    void seasonsFallBackToSearchThenToTheTitle() {
        ApiTestFixture f;
        MediaItem series;
        series.id = QStringLiteral("s2");
        series.title = QStringLiteral("Luz");
        series.type = QStringLiteral("series");

        // Two matching results of different titles stay apart after grouping: two seasons,
        // ordered by year, the item's own entry current as well as the first.
        f.server.enqueue(404, "{}");
        f.server.enqueue(200, R"({"results": [
            {"_id": "s2", "title": "Luz II", "type": "series", "year": 2021, "temporada": "T2"},
            {"_id": "m9", "title": "Luz", "type": "movie"},
            {"_id": "s1", "title": "LUZ", "type": "series", "year": 2019}]})");
        QList<Season> seasons = await(f.api().getSeasons(series));
        // The search carries no type filter, so movies can come back too. That is why "m9" is in
        // the results and has to be dropped.
        QCOMPARE(f.server.lastRequest().target, QByteArray("/api/search?q=Luz&page=1"));
        QCOMPARE(seasons.size(), 2);
        QCOMPARE(seasons[0].id, QStringLiteral("s1"));
        // "s1" came without a "temporada" value and still gets a numbered title.
        QCOMPARE(seasons[0].title, QStringLiteral("Temporada 1"));
        QVERIFY(seasons[0].isCurrent);
        QCOMPARE(seasons[1].season, QStringLiteral("T2"));
        QVERIFY(seasons[1].isCurrent);

        // One merged result: the title's only season, built from the item itself.
        f.server.reset();
        f.server.enqueue(404, "{}");
        f.server.enqueue(200, R"({"results": [{"_id": "s2", "title": "Luz", "type": "series"}]})");
        seasons = await(f.api().getSeasons(series));
        QCOMPARE(seasons.size(), 1);
        QCOMPARE(seasons[0].id, QStringLiteral("s2"));
        // Neither the item nor the result names a season, so "T1" is filled in.
        QCOMPARE(seasons[0].season, QStringLiteral("T1"));
        QCOMPARE(seasons[0].title, QStringLiteral("Temporada 1"));
        QVERIFY(seasons[0].isCurrent);
        // One seasons request and one search. Without the reset, the two requests of the first
        // half would be counted as well.
        QCOMPARE(f.server.requests().size(), 2);
    }

    // getEpisodes() remembers captions by stream link, and buildEpisodesSync() later looks them up
    // for rows built from links alone. The first link arrives with spaces around it but is found
    // by its clean form, so it is trimmed before being stored.
    void episodesLearnCaptionsForRowsBuiltLater() {
        ApiTestFixture f;
        const QString first = QStringLiteral("https://media.example/ep-caption-1.mkv");
        const QString second = QStringLiteral("https://media.example/ep-caption-2.mkv");
        f.server.enqueue(200, QStringLiteral(R"({"episodes": [
            {"raw_url": "  %1 ", "caption": "El comienzo", "thumbnail": "/t/1.jpg"},
            {"url": "%2", "title": "Dos"}]})")
                                  .arg(first, second)
                                  .toUtf8());
        const QList<Episode> episodes = await(f.api().getEpisodes(QStringLiteral("s1")));
        QCOMPARE(episodes.size(), 2);
        QCOMPARE(episodes[0].title, QStringLiteral("El comienzo"));
        QCOMPARE(episodes[0].thumbnail, std::optional<QString>(f.server.baseUrl() + "/t/1.jpg"));
        QCOMPARE(episodes[1].thumbnail, std::optional<QString>(QString())); // absent -> ""

        const QList<Episode> rows = f.api().buildEpisodesSync({first, second}, false);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].title, QStringLiteral("El comienzo"));
        QCOMPARE(rows[0].index, 0);
        // The second episode brought the title "Dos" but no caption, so its row is named by
        // position: index 1 gives "Parte 2".
        QCOMPARE(rows[1].title, QStringLiteral("Parte 2"));
        // Rows built from links get a thumbnail address on the service with a url parameter, not
        // the "/t/1.jpg" that the episode list supplied.
        QVERIFY(rows[0].thumbnail->startsWith(f.server.baseUrl() + "/thumb?url="));
    }

    // The text element makes the whole list fail, but the caption read before it has already been
    // stored and remains usable.
    void episodesFailOnABadElementButKeepCaptionsLearnt() {
        ApiTestFixture f;
        const QString url = QStringLiteral("https://media.example/kept-caption.mkv");
        f.server.enqueue(
            200, QStringLiteral(R"({"episodes": [{"raw_url": "%1", "caption": "Guardado"}, "x"]})")
                     .arg(url)
                     .toUtf8());
        QVERIFY(await(f.api().getEpisodes(QStringLiteral("s1"))).isEmpty());
        // value(0) gives a default Episode if no row was built, so the comparison fails cleanly
        // where an index would be out of range.
        QCOMPARE(f.api().buildEpisodesSync({url}, true).value(0).title, QStringLiteral("Guardado"));

        // An "episodes" value that is not an array and a missing one both end as an empty list.
        f.server.enqueue(200, R"({"episodes": {}})");
        QVERIFY(await(f.api().getEpisodes(QStringLiteral("s1"))).isEmpty());
        f.server.enqueue(200, R"({"total": 0})");
        QVERIFY(await(f.api().getEpisodes(QStringLiteral("s1"))).isEmpty());
    }
};

// Starts a core application without a GUI, so the test has an event loop for its asynchronous
// calls and needs no display.
QTEST_GUILESS_MAIN(TestApiCatalog)
#include "tst_api_catalog.moc"
