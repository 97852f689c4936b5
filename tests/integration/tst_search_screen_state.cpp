// The search page's state against a scripted service: the debounce, blank queries, the type
// chips, the kids filter and the texts of each result view.
#include "presentation/screens/search/search_screen_state.h"
#include "store_test_fixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <memory>

using namespace kavex;
using namespace kavex::test;

namespace {

// The total is always 3, whatever items are passed in. A count of 2 or 0 in a test therefore has
// to come from the items the page kept, not from this field.
QByteArray searchAnswer(const QByteArray &items) {
    return "{\"results\": [" + items + "], \"page\": 1, \"total\": 3}";
}

// Items without the enclosing brackets, which searchAnswer() adds. They are chosen for the kids
// filter: m1 is a drama and drops out, m2 stays for its genre, and a1 stays for its type although
// it has no genres.
const QByteArray kMixedResults = R"({"id": "m1", "title": "Luna Roja", "type": "movie",
    "genres": ["Drama"]}, {"id": "m2", "title": "Luna de Papel", "type": "movie",
    "genres": ["Animación"]}, {"id": "a1", "title": "Luna Eterna", "type": "anime"})";

// The recorded target is the path with its query, so it is parsed as a relative address before the
// parameters are read.
QUrlQuery queryOf(const RecordedRequest &request) {
    return QUrlQuery(QUrl(QString::fromUtf8(request.target)).query());
}

// Waits until no search is running any more.
bool settled(const SearchScreenState &state) {
    // Running out of time gives false and does not fail the test by itself, so callers wrap this
    // in QVERIFY.
    return QTest::qWaitFor([&] { return !state.isSearching(); }, 5000);
}

} // namespace

// Each page test creates the fixture before the state, so the state is destroyed first. Answers
// are queued ahead of the action that triggers the search. Typing starts a search only after the
// debounce pause, while selecting a chip starts one immediately if there is a query. Tests
// therefore wait for the expected number of requests first, and where the results matter they also
// wait for the search to end.
class TestSearchScreenState : public QObject {
    Q_OBJECT

private slots:
    void fastTypingSearchesOnceAfterTheLastKey() {
        StoreTestFixture f;
        f.api.server.enqueue(200, searchAnswer(kMixedResults));
        SearchScreenState state;

        for (const char *text : {"l", "lu", "lun", "luna"}) {
            state.onQueryChanged(QString::fromLatin1(text));
            QTest::qWait(100); // each key comes before the pause runs out
        }
        // Read 100 ms after the last key, so it holds only while debounceMs is longer than that.
        // If the pause is ever shortened, the waits in the loop must shrink with it.
        QCOMPARE(f.api.server.requests().size(), 0);
        QVERIFY(f.settleAt(1));
        QVERIFY(settled(state));

        const QUrlQuery query = queryOf(f.api.server.lastRequest());
        QCOMPARE(query.queryItemValue("q"), QStringLiteral("luna"));
        // Filters that are not set are left out of the request, not sent with an empty value.
        QVERIFY(!query.hasQueryItem("type"));
        QVERIFY(!query.hasQueryItem("kids"));
        QCOMPARE(state.resultCount(), 3);
        QCOMPARE(state.resultsView(), SearchScreenState::Results);
        QCOMPARE(state.countText(), QStringLiteral("3 resultados encontrados"));
    }

    void oneLetterIsEnoughToSearch() {
        StoreTestFixture f;
        f.api.server.enqueue(200, searchAnswer(""));
        SearchScreenState state;
        state.onQueryChanged(QStringLiteral("x"));
        QVERIFY(f.settleAt(1));
        QCOMPARE(queryOf(f.api.server.lastRequest()).queryItemValue("q"), QStringLiteral("x"));
    }

    void blankQueriesNeverCallTheService() {
        StoreTestFixture f;
        f.api.server.enqueue(200, searchAnswer(kMixedResults));
        SearchScreenState state;
        state.onQueryChanged(QStringLiteral("luna"));
        QVERIFY(f.settleAt(1));
        QVERIFY(settled(state));

        // Emptying the field, or leaving only blanks, clears the results without a request.
        state.onQueryChanged(QStringLiteral("   "));
        QVERIFY(f.settleAt(1));
        // Outlasts a full pause, so a search wrongly started by the blanks would have been sent
        // before the requests are counted.
        QTest::qWait(SearchScreenState::debounceMs + 100);
        QCOMPARE(f.api.server.requests().size(), 1);
        QCOMPARE(state.resultCount(), 0);
        // Blanks count as no query, so the page returns to its opening view and does not claim
        // that nothing was found.
        QCOMPARE(state.resultsView(), SearchScreenState::Intro);
        QCOMPARE(state.introText(),
                 QStringLiteral("Encuentra tus títulos favoritos en el catálogo de KAVEX"));
    }

    void chipChangeSearchesAtOnceWithAQuery() {
        StoreTestFixture f;
        f.api.server.enqueue(200, searchAnswer(kMixedResults));
        // Answers are used in the order they are queued: the first goes to the typed search, this
        // one to the chip's search.
        f.api.server.enqueue(200, searchAnswer(kMixedResults));
        SearchScreenState state;
        state.onQueryChanged(QStringLiteral("luna"));
        QVERIFY(f.settleAt(1));
        QVERIFY(settled(state));

        QSignalSpy changes(&state, &SearchScreenState::resultsChanged);
        state.onTypeSelected(QStringLiteral("movie"));
        QCOMPARE(state.selectedType(), QStringLiteral("movie"));
        // The event loop has not run since the selection, so this state must be set inside
        // onTypeSelected() itself.
        QVERIFY(state.isSearching()); // no pause before a chip's search
        QCOMPARE(state.resultsView(), SearchScreenState::Searching);
        QVERIFY(f.settleAt(2));
        QCOMPARE(queryOf(f.api.server.lastRequest()).queryItemValue("type"),
                 QStringLiteral("movie"));

        // The chip already selected does nothing.
        state.onTypeSelected(QStringLiteral("movie"));
        // Still two requests, the count from before the repeated selection.
        QVERIFY(f.settleAt(2));
        // Back to "Todo" sends no type at all.
        f.api.server.enqueue(200, searchAnswer(""));
        state.onTypeSelected(QString());
        QVERIFY(f.settleAt(3));
        QVERIFY(!queryOf(f.api.server.lastRequest()).hasQueryItem("type"));
    }

    void chipChangeWithoutAQueryOnlyEmptiesTheResults() {
        StoreTestFixture f;
        SearchScreenState state;
        state.onTypeSelected(QStringLiteral("anime"));
        // The selection is made without a query, so no request may go out and no answer is queued.
        QVERIFY(f.settleAt(0));
        QVERIFY(!state.isSearching());
        QCOMPARE(state.resultsView(), SearchScreenState::Intro);
    }

    void noResultsRepeatTheQueryAsTyped() {
        StoreTestFixture f;
        f.api.server.enqueue(200, searchAnswer(""));
        SearchScreenState state;
        // The query lives in two forms. The request carries the trimmed "zz top", while the
        // message below repeats the text with its two leading blanks and the trailing one.
        state.onQueryChanged(QStringLiteral("  zz top "));
        QVERIFY(f.settleAt(1));
        QVERIFY(settled(state));
        QCOMPARE(queryOf(f.api.server.lastRequest()).queryItemValue("q"), QStringLiteral("zz top"));
        QCOMPARE(state.resultsView(), SearchScreenState::NoResults);
        QCOMPARE(state.noResultsText(),
                 QStringLiteral("No se encontraron resultados para \"  zz top \""));
        QCOMPARE(state.noResultsAdvice(),
                 QStringLiteral("Intenta buscar con otro término o género"));
    }

    void failedSearchShowsNoResults() {
        StoreTestFixture f;
        // A server error ends in the same view as an empty answer, and the search must still count
        // as finished or settled() would run out of time.
        f.api.server.enqueue(500, "{}");
        SearchScreenState state;
        state.onQueryChanged(QStringLiteral("luna"));
        QVERIFY(f.settleAt(1));
        QVERIFY(settled(state));
        QCOMPARE(state.resultsView(), SearchScreenState::NoResults);
    }

    void kidsProfileAsksForKidsAndCountsOnlyAnimatedTitles() {
        StoreTestFixture f;
        // Activated before the state is created, so this covers a page opened under a kids
        // profile, not a profile switched while the page is open.
        f.activate(QStringLiteral("p_kids"), true);
        f.api.server.enqueue(200, searchAnswer(kMixedResults));
        SearchScreenState state;
        QVERIFY(state.isKids());
        QCOMPARE(state.hintText(), QStringLiteral("Buscar series infantiles, animación, anime..."));
        state.onQueryChanged(QStringLiteral("luna"));
        QVERIFY(f.settleAt(1));
        QVERIFY(settled(state));

        // The restriction works twice: the service is asked for kids' titles, and the answer is
        // filtered again here. This answer still holds three items, of which the page keeps two.
        QCOMPARE(queryOf(f.api.server.lastRequest()).queryItemValue("kids"),
                 QStringLiteral("true"));
        QCOMPARE(state.resultCount(), 2);
        QCOMPARE(state.results().at(0).id, QStringLiteral("m2")); // order kept
        QCOMPARE(state.results().at(1).id, QStringLiteral("a1"));
        QCOMPARE(state.countText(),
                 QStringLiteral("2 resultados encontrados (Filtro Niños activo)"));
    }

    void theLaterAnswerWins() {
        StoreTestFixture f;
        // The first search answers slowly; a chip change's search answers at once.
        ScriptedResponse slow = ScriptedResponse::json(200, searchAnswer(kMixedResults));
        // Long enough for the chip's search to be sent and answered while this one is still
        // waiting.
        slow.delay = std::chrono::milliseconds(600);
        f.api.server.enqueue(slow);
        f.api.server.enqueue(200, searchAnswer(R"({"id": "m9", "title": "Sola"})"));
        SearchScreenState state;
        state.onQueryChanged(QStringLiteral("luna"));
        // The first search must reach the server before the chip is touched, otherwise the slow
        // answer would not belong to it.
        QVERIFY(QTest::qWaitFor([&] { return f.api.server.requests().size() == 1; }, 5000));
        state.onTypeSelected(QStringLiteral("movie"));
        QVERIFY(QTest::qWaitFor([&] { return state.resultCount() == 1; }, 5000));
        // Answers are applied in the order they arrive, not in the order the searches started. The
        // list first shows the chip's single item and then, about 600 ms after the first request,
        // the three items of the slow answer.
        QVERIFY(QTest::qWaitFor([&] { return state.resultCount() == 3; }, 5000));
    }

    void anAnswerAfterClosingIsDropped() {
        StoreTestFixture f;
        ScriptedResponse slow = ScriptedResponse::json(200, searchAnswer(kMixedResults));
        slow.delay = std::chrono::milliseconds(300);
        f.api.server.enqueue(slow);
        // Held by pointer so the test can destroy the page in the middle of a search.
        auto state = std::make_unique<SearchScreenState>();
        state->onQueryChanged(QStringLiteral("luna"));
        QVERIFY(QTest::qWaitFor([&] { return f.api.server.requests().size() == 1; }, 5000));
        state.reset();
        // Twice the delay of the answer, so it arrives within this wait. Nothing is compared here:
        // the test passes if handling the answer does not touch the destroyed state.
        QTest::qWait(600); // the answer arrives and finds the page gone

        // A pending pause goes with the page too.
        state = std::make_unique<SearchScreenState>();
        state->onQueryChanged(QStringLiteral("sol"));
        state.reset();
        // The count stays at the one request for "luna". A search for "sol" would have made it
        // two.
        QVERIFY(f.settleAt(1));
    }

    void sideMarginsFollowTheWindow() {
        // The values sit on both sides of each step and show that a limit belongs to the wider
        // band: 599 gives 12, 600 to 899 give 18, and 900 gives 24.
        QCOMPARE(SearchScreenState::sideMargin(599), 12.0);
        QCOMPARE(SearchScreenState::sideMargin(600), 18.0);
        QCOMPARE(SearchScreenState::sideMargin(899), 18.0);
        QCOMPARE(SearchScreenState::sideMargin(900), 24.0);
    }
};

QTEST_GUILESS_MAIN(TestSearchScreenState)
#include "tst_search_screen_state.moc"
