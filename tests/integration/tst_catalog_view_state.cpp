// The category catalogue's state against a scripted service: paging by 24, the scroll rule,
// the kids filter, genre chips, a new type, and no second request while a page loads.
#include "presentation/screens/catalog/catalog_view_state.h"
#include "store_test_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUrlQuery>

using namespace kavex;
using namespace kavex::test;

namespace {

// A page of `count` titles; `animated` of them (the first ones) are animation.
QByteArray page(int count, int animated = 0, const QString &prefix = QStringLiteral("m")) {
    // Ids are the prefix and a running number, so "m0" and "p0" tell which answer a title came
    // from. page(24, 23) makes 23 animated titles and a single drama.
    QJsonArray items;
    for (int i = 0; i < count; ++i)
        items.append(QJsonObject{{"id", prefix + QString::number(i)},
                                 {"title", QStringLiteral("Título ") + prefix + QString::number(i)},
                                 {"type", "movie"},
                                 {"genres", QJsonArray{i < animated ? QStringLiteral("Animación")
                                                                    : QStringLiteral("Drama")}}});
    return QJsonDocument(QJsonObject{{"items", items}}).toJson(QJsonDocument::Compact);
}

const QByteArray kGenres = R"({"genres": ["Acción", "Drama"]})";

// The recorded target has only a path and a query, which QUrl parses as a relative URL.
QUrlQuery queryOf(const RecordedRequest &request) {
    return QUrlQuery(QUrl(QString::fromUtf8(request.target)).query());
}

// Both flags have to be down, since the first page raises one and later pages the other. After 5 s
// without that it returns false, so callers wrap it in QVERIFY.
bool idle(const CatalogViewState &state) {
    return QTest::qWaitFor([&] { return !state.isLoading() && !state.isLoadingMore(); }, 5000);
}

// Started on "movie" with the genres answered and the first page scripted.
void startOn(CatalogViewState &state, StoreTestFixture &f, const QByteArray &firstPage) {
    // Queued in the order in which start() asks. Swapped, the genre request would receive the page
    // of titles.
    f.api.server.enqueue(200, kGenres);
    f.api.server.enqueue(200, firstPage);
    state.setType(QStringLiteral("movie"));
    state.setTitle(QStringLiteral("Películas"));
    state.start();
}

} // namespace

// Read each test as a running count of requests. startOn() accounts for two, the genres and page
// 1, and every later settleAt(n) names the new total; the same number twice means that the step
// between sent nothing. Answers are queued before the step that triggers their request.
class TestCatalogViewState : public QObject {
    Q_OBJECT

private slots:
    // A page of exactly 24 leaves more to expect, one of 23 ends paging.
    void fullPageKeepsPagingUntilAShortOne() {
        StoreTestFixture f;
        CatalogViewState state;
        // The state reports loading even before start().
        QVERIFY(state.isLoading());
        startOn(state, f, page(24));
        QVERIFY(f.settleAt(2));
        QVERIFY(idle(state));

        // Genres first, then page 1 of 24.
        QVERIFY(f.api.server.requests().at(0).target.startsWith("/api/genres"));
        const QUrlQuery first = queryOf(f.api.server.requests().at(1));
        QCOMPARE(first.queryItemValue("type"), QStringLiteral("movie"));
        QCOMPARE(first.queryItemValue("limit"), QStringLiteral("24"));
        QCOMPARE(first.queryItemValue("page"), QStringLiteral("1"));
        QVERIFY(!first.hasQueryItem("genre"));
        QCOMPARE(state.genres(), QStringList({"Todos", "Acción", "Drama"}));
        QCOMPARE(state.itemCount(), 24);
        QVERIFY(state.hasMore());

        // Farther than 400 pixels from the end: nothing; within: page 2.
        QVERIFY(!state.onScroll(599, 1000));
        // 1000 - 599 leaves 401 pixels, one too many, so the total stays at two.
        QVERIFY(f.settleAt(2));
        f.api.server.enqueue(200, page(23, 0, "p"));
        // 1000 - 600 is exactly 400: the limit itself counts as near enough.
        QVERIFY(state.onScroll(600, 1000));
        QVERIFY(state.isLoadingMore());
        QVERIFY(f.settleAt(3));
        QCOMPARE(queryOf(f.api.server.lastRequest()).queryItemValue("page"), QStringLiteral("2"));
        QVERIFY(idle(state));
        QCOMPARE(state.itemCount(), 47);
        QCOMPARE(state.items().at(24).id, QStringLiteral("p0")); // appended after page 1
        QVERIFY(!state.hasMore());                               // 23 < 24 ends paging

        // At the very end of the list, scrolling and asking directly are both refused once
        // hasMore() is false, and the total stays at three.
        QVERIFY(!state.onScroll(1000, 1000));
        state.loadNextPage();
        QVERIFY(f.settleAt(3));
    }

    void noSecondRequestWhileAPageLoads() {
        StoreTestFixture f;
        CatalogViewState state;
        startOn(state, f, page(24));
        QVERIFY(f.settleAt(2));
        QVERIFY(idle(state));

        ScriptedResponse slow = ScriptedResponse::json(200, page(24, 0, "p"));
        // The delay keeps page 2 under way while the next lines ask again.
        slow.delay = std::chrono::milliseconds(400);
        f.api.server.enqueue(slow);
        state.loadNextPage();
        QVERIFY(state.isLoadingMore());
        QVERIFY(!state.onScroll(1000, 1000));
        state.loadNextPage(); // the pill while loading
        QVERIFY(f.settleAt(3));
        // A second call that got through would have moved this on to 3.
        QCOMPARE(state.currentPage(), 2);
        QVERIFY(idle(state));
        // 24 and 24: the page was appended once.
        QCOMPARE(state.itemCount(), 48);
        QVERIFY(state.hasMore());
    }

    // The kids filter also works on the answer: 24 titles arrive, the one drama is dropped, and
    // the remaining 23 are what is measured against the page size. A full page from the service
    // can thus end paging.
    void kidsPageLosingOneTitleEndsPaging() {
        StoreTestFixture f;
        // Set before the state starts, so that the first page request already carries kids=true.
        f.activate("kids", true);
        CatalogViewState state;
        startOn(state, f, page(24, 23));
        QVERIFY(f.settleAt(2));
        QVERIFY(idle(state));
        QCOMPARE(queryOf(f.api.server.lastRequest()).queryItemValue("kids"),
                 QStringLiteral("true"));
        QCOMPARE(state.itemCount(), 23);
        QVERIFY(!state.hasMore());
        QCOMPARE(state.heading(), QStringLiteral("Películas Animadas"));
        QCOMPARE(state.subheading(),
                 QStringLiteral("Catálogo animado e infantil filtrado de películas en KAVEX"));
    }

    void genreChipThenTodosStartOverAtPageOne() {
        StoreTestFixture f;
        CatalogViewState state;
        startOn(state, f, page(24));
        QVERIFY(f.settleAt(2));
        QVERIFY(idle(state));
        QCOMPARE(state.subheading(),
                 QStringLiteral("Catálogo completo en vivo de películas en KAVEX"));
        // Page 2 is loaded first, so that the later page=1 proves a reset and not just the
        // starting value.
        f.api.server.enqueue(200, page(24, 0, "p"));
        state.loadNextPage();
        QVERIFY(f.settleAt(3));
        QVERIFY(idle(state));

        f.api.server.enqueue(200, page(0));
        state.onGenreSelected(QStringLiteral("Acción"));
        // The old titles go at once, before the answer: loading is on and the count is 0 right
        // after the call.
        QVERIFY(state.isLoading());
        QCOMPARE(state.itemCount(), 0);
        QVERIFY(f.settleAt(4));
        QUrlQuery query = queryOf(f.api.server.lastRequest());
        // Decoded fully so that the accented letter compares as plain text, however it was escaped
        // on the way.
        QCOMPARE(query.queryItemValue("genre", QUrl::FullyDecoded), QStringLiteral("Acción"));
        QCOMPARE(query.queryItemValue("page"), QStringLiteral("1"));
        QVERIFY(idle(state));
        QCOMPARE(state.emptyText(),
                 QStringLiteral("No se encontraron contenidos de género \"Acción\""));
        QVERIFY(!state.hasMore());

        state.onGenreSelected(QStringLiteral("Acción")); // the selected chip again
        // Selecting the chip that is already active sends nothing, so the total stays at four.
        QVERIFY(f.settleAt(4));

        f.api.server.enqueue(200, page(24));
        state.onGenreSelected(QStringLiteral("Todos"));
        QVERIFY(f.settleAt(5));
        query = queryOf(f.api.server.lastRequest());
        QVERIFY(!query.hasQueryItem("genre"));
        QCOMPARE(query.queryItemValue("page"), QStringLiteral("1"));
        QVERIFY(idle(state));
        QCOMPARE(state.itemCount(), 24);
    }

    void newTypeStartsOverWithTodos() {
        StoreTestFixture f;
        CatalogViewState state;
        startOn(state, f, page(24));
        QVERIFY(f.settleAt(2));
        QVERIFY(idle(state));
        f.api.server.enqueue(200, page(24));
        state.onGenreSelected(QStringLiteral("Drama"));
        QVERIFY(f.settleAt(3));
        QVERIFY(idle(state));

        // Queued before setType(), which on a started state sends the request itself; start() is
        // not called again.
        f.api.server.enqueue(200, page(5, 0, "s"));
        state.setType(QStringLiteral("series"));
        state.setTitle(QStringLiteral("Series"));
        QCOMPARE(state.selectedGenre(), QStringLiteral("Todos"));
        QVERIFY(state.isLoading());
        QCOMPARE(state.itemCount(), 0);
        QVERIFY(f.settleAt(4)); // no second genres request: they are not per type
        const QUrlQuery query = queryOf(f.api.server.lastRequest());
        QCOMPARE(query.queryItemValue("type"), QStringLiteral("series"));
        QCOMPARE(query.queryItemValue("page"), QStringLiteral("1"));
        QVERIFY(!query.hasQueryItem("genre"));
        QVERIFY(idle(state));
        QCOMPARE(state.heading(), QStringLiteral("Series"));
        QCOMPARE(state.genres().size(), 3);
        QCOMPARE(state.items().first().id, QStringLiteral("s0"));
    }

    // A 500 leaves the loaded titles in place and ends paging, just as an answer with no titles
    // would.
    void failedPageCountsAsEmpty() {
        StoreTestFixture f;
        CatalogViewState state;
        startOn(state, f, page(24));
        QVERIFY(f.settleAt(2));
        QVERIFY(idle(state));
        f.api.server.enqueue(500, "{}");
        state.loadNextPage();
        QVERIFY(f.settleAt(3));
        QVERIFY(idle(state));
        QCOMPARE(state.itemCount(), 24);
        QVERIFY(!state.hasMore());
    }
};

QTEST_GUILESS_MAIN(TestCatalogViewState)
#include "tst_catalog_view_state.moc"
