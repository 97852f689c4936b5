// The personal shelf: scoring weights, cold start, seen titles, top-up and the kids filter, and
// the service reading the active profile's lists.

#include "data/services/recommendation_scoring.h"
#include "data/services/recommendation_service.h"
#include "data/services/watch_history_service.h"
#include "data/services/watchlist_service.h"
#include "store_test_fixture.h"

#include <QTest>

using namespace kavex;
using namespace kavex::test;

namespace {

// The rating is text, as the scoring receives it, and may be absent. Leaving it out makes a title
// that gets no points for its rating.
MediaItem title(const QString &id, const QString &type, const QStringList &genres,
                std::optional<QString> rating = std::nullopt) {
    MediaItem item;
    item.id = id;
    item.title = QStringLiteral("Título ") + id;
    item.type = type;
    item.genres = genres;
    item.rating = std::move(rating);
    return item;
}

// Position and duration are in milliseconds. Their ratio is what the scoring reads as the share
// watched.
WatchHistoryItem watched(const QString &mediaId, const QString &type, const QStringList &genres,
                         qint64 position, qint64 duration) {
    WatchHistoryItem entry;
    entry.mediaId = mediaId;
    entry.rawUrl = mediaId + QStringLiteral(".mkv");
    entry.type = type;
    entry.genres = genres;
    entry.positionMillis = position;
    entry.durationMillis = duration;
    return entry;
}

/// `count` titles "f0".."f<count-1>", each rated by its index.
QList<MediaItem> ratedFilms(int count, const QString &prefix = QStringLiteral("f")) {
    // Ratings rise with the index, so the best film is last in the list and a result left in the
    // given order is told apart from a sorted one.
    QList<MediaItem> films;
    for (int i = 0; i < count; ++i)
        films.append(title(prefix + QString::number(i), QStringLiteral("movie"),
                           {QStringLiteral("Documental")}, QString::number(i)));
    return films;
}

QStringList ids(const RecommendationResult &result) {
    QStringList list;
    for (const MediaItem &item : result.items)
        list.append(item.id);
    return list;
}

// The type anime is what gets a title through the kids filter in the tests below; the films above
// are of type movie.
MediaItem cartoon(const QString &id, const QString &rating) {
    return title(id, QStringLiteral("anime"), {QStringLiteral("Aventura")}, rating);
}

} // namespace

class TestRecommendations : public QObject {
    Q_OBJECT

private slots:
    void workedExample() {
        RecommendationInputs inputs;
        inputs.watchlist = {title("w", "series", {"Acción", "Drama"})};
        inputs.candidates = {
            title("terror-film", "movie", {"Terror"}),                   // 0: top-up only
            title("at-threshold", "movie", {"Terror"}, "5"),             // 2.0, not above 2.0
            title("terror-series", "series", {"Terror"}, "5"),           // 2.0 + 2.0 = 4.0
            title("drama-comedy", "movie", {"Drama", "Comedia"}, "8.0"), // 3.0 + 3.2 = 6.2
            title("weak-drama", "movie", {"Drama"}, "2.0"),              // 3.0 + 0.8 = 3.8
        };
        // Three titles score above 2.0 and come first by score: 6.2, 4.0, 3.8. The other two are
        // the top-up, in the order given and not by score, so terror-film with 0 precedes
        // at-threshold with 2.0.
        QCOMPARE(ids(recommend(inputs)), (QStringList{"drama-comedy", "terror-series", "weak-drama",
                                                      "terror-film", "at-threshold"}));
    }

    void historyWeightDependsOnHowMuchWasWatched_data() {
        QTest::addColumn<qint64>("position"); // of 100 s, of the title with the genre "Misterio"
        QTest::addColumn<QString>("rating");  // of the candidate "mystery"
        QTest::addColumn<QString>("first");
        // The rival scores 1.2 (Suspense, barely watched) + 0.4 × 5 = 3.2. The mystery scores
        // its genre's weight + 0.4 × its rating: each pair of rows pins that weight to ±0.1.
        QTest::addRow("25 percent, 3.1") << qint64(25000) << "4.75"
                                         << "rival";
        // With the row above this pins the weight at 25 percent: 0.4 × 4.75 = 1.9 must lose to 3.2
        // and 0.4 × 5.25 = 2.1 must win, so the weight lies between 1.1 and 1.3, the same 1.2 as
        // for a barely watched title.
        QTest::addRow("25 percent, 3.3") << qint64(25000) << "5.25"
                                         << "mystery";
        // At 30 percent the weight has risen to about 2.5: 2.5 + 0.4 × 1.5 = 3.1 loses to the
        // rival, and 2.5 + 0.4 × 2.0 = 3.3 wins. The step therefore lies above 25 and at or below
        // 30 percent.
        QTest::addRow("30 percent, 3.1") << qint64(30000) << "1.5"
                                         << "rival";
        QTest::addRow("30 percent, 3.3") << qint64(30000) << "2.0"
                                         << "mystery";
    }

    void historyWeightDependsOnHowMuchWasWatched() {
        QFETCH(qint64, position);
        QFETCH(QString, rating);
        QFETCH(QString, first);
        // The second history entry has a duration of zero. It must still count as barely watched,
        // since the rival's 1.2 rests on it.
        RecommendationInputs inputs;
        // Their type matches no candidate, so only genres and ratings count.
        inputs.history = {watched("h1", "documental", {"Misterio"}, position, 100000),
                          watched("h2", "documental", {"Suspense"}, 0, 0)};
        inputs.candidates = {title("rival", "movie", {"Suspense"}, "5"),
                             title("mystery", "movie", {"Misterio"}, rating)};
        QCOMPARE(recommend(inputs).items.first().id, first);
    }

    void genreKeysIgnoreCaseAndBlanksTypesDoNot() {
        RecommendationInputs inputs;
        inputs.watchlist = {title("w", "Series", {" Ciencia Ficción "})};
        inputs.candidates = {
            title("type-only", "series", {"Otro"}, "4.0"), // "Series" is not "series": 1.6
            title("genre", "movie", {"ciencia ficción"}),  // 3.0
            title("type-exact", "Series", {"Otro"}, "1"),  // 2.0 + 0.4
            title("rated", "movie", {"Otro"}, "5.5"),      // 2.2
        };
        // If types were compared without case, type-only would reach 3.6 and lead. With 1.6 it
        // stays under the threshold and comes last as top-up, while rated passes with 2.2 on its
        // rating alone.
        QCOMPARE(ids(recommend(inputs)),
                 (QStringList{"genre", "type-exact", "rated", "type-only"}));
    }

    void coldStartGivesTheBestRated() {
        RecommendationInputs inputs;
        // Neither list is filled in, so there is no taste to score by and the rating alone sets
        // the order.
        inputs.candidates = ratedFilms(20);
        inputs.candidates.append(title("odd", "movie", {}, "muy buena"));
        // Qt parses this text as a number, the not-a-number value, which compares false with
        // everything and would upset a sort that let it in.
        inputs.candidates.append(title("nan", "movie", {}, "nan"));
        const QStringList got = ids(recommend(inputs));
        QCOMPARE(got.size(), 15);
        QCOMPARE(got.first(), QStringLiteral("f19"));
        // Fifteen titles from f19 downwards end at f5, so neither of the unreadable ratings has
        // taken a place.
        QCOMPARE(got.last(), QStringLiteral("f5"));
    }

    void seenTitlesAreNeverRecommended() {
        RecommendationInputs inputs;
        inputs.watchlist = {title("a", "movie", {"Drama"})};
        inputs.history = {watched("b", "movie", {"Drama"}, 50000, 100000),
                          watched("", "movie", {"Drama"}, 50000, 100000)};
        inputs.candidates = {title("a", "movie", {"Drama"}, "9"),
                             title("b", "movie", {"Drama"}, "9")};
        // Seen titles are kept out of the top-up as well, so the list stays empty rather than
        // being filled with them.
        QVERIFY(recommend(inputs).items.isEmpty());

        // The history holds an entry with an empty id. It must not mark all titles without an id
        // as seen, so this candidate is still recommended.
        inputs.candidates.append(title("", "movie", {"Drama"}));
        QCOMPARE(ids(recommend(inputs)), QStringList{""});
    }

    void topUpFillsToFifteenInGivenOrderWithoutDuplicates() {
        RecommendationInputs inputs;
        inputs.watchlist = {title("w", "anime", {"Drama"})};
        inputs.candidates = ratedFilms(20, QStringLiteral("x"));
        // Without ratings, and with a genre and type that match nothing in the watchlist, these
        // films score 0 and can enter as top-up alone.
        for (MediaItem &item : inputs.candidates)
            item.rating.reset();
        // Placed among the films on purpose: the top-up walk meets this title again between x2 and
        // x3 and has to skip it, as it already leads the result.
        inputs.candidates.insert(3, title("hit", "movie", {"Drama"}));
        inputs.candidates.insert(0, title("w", "movie", {"Drama"})); // seen
        const QStringList got = ids(recommend(inputs));
        QCOMPARE(got.size(), 15);
        // The one scored title leads, then 14 of the 20 others follow in the given order to make
        // fifteen.
        QCOMPARE(got.mid(0, 5), (QStringList{"hit", "x0", "x1", "x2", "x3"}));
        QCOMPARE(got.count(QStringLiteral("hit")), 1);
        QVERIFY(!got.contains(QStringLiteral("w")));
    }

    void scoredTitlesAreCappedAtFifteen() {
        RecommendationInputs inputs;
        // The genre and type match all 20 films, so even f0 with rating 0 scores 3.0 + 2.0 and
        // passes the threshold; the cap is what cuts the list.
        inputs.watchlist = {title("w", "movie", {"Documental"})};
        inputs.candidates = ratedFilms(20);
        const QStringList got = ids(recommend(inputs));
        QCOMPARE(got.size(), 15);
        QCOMPARE(got.first(), QStringLiteral("f19"));
    }

    void kidsProfileOnlyGetsAnimatedTitles_data() {
        QTest::addColumn<bool>("coldStart");
        QTest::addRow("cold start") << true;
        QTest::addRow("scored and topped up") << false;
    }

    void kidsProfileOnlyGetsAnimatedTitles() {
        QFETCH(bool, coldStart);
        RecommendationInputs inputs;
        inputs.kidsOnly = true;
        if (!coldStart)
            inputs.watchlist = {title("w", "anime", {"Aventura"})};
        // Most of these films are rated above both cartoons, so they would come first in a cold
        // start if the filter did not remove them.
        inputs.candidates = ratedFilms(10);
        inputs.candidates.append({cartoon("c1", "1"), cartoon("c2", "2")});
        QCOMPARE(ids(recommend(inputs)), (QStringList{"c2", "c1"}));

        // With no animated title to offer, the result is empty: the top-up must not reach for
        // films to fill the shelf.
        inputs.candidates = ratedFilms(3);
        QVERIFY(recommend(inputs).items.isEmpty());
    }

    void serviceReadsTheActiveProfilesLists() {
        StoreTestFixture f;
        // Saves go to the profile active at that moment, so each switch has to come before the
        // writes meant for it.
        f.activate(QStringLiteral("k1"), true);
        await(WatchlistService::instance().addToWatchlist(cartoon("seen-list", "9")));
        WatchHistoryItem entry = watched("seen-history", "anime", {"Aventura"}, 50000, 100000);
        await(WatchHistoryService::instance().saveProgress(entry));
        // Another profile's lists must not count.
        f.activate(QStringLiteral("other"), true);
        await(WatchlistService::instance().addToWatchlist(cartoon("other-list", "9")));
        // Back to the first profile before asking, since the service takes the lists of whichever
        // profile is active.
        f.activate(QStringLiteral("k1"), true);

        const QList<MediaItem> candidates{cartoon("seen-list", "9"), cartoon("seen-history", "9"),
                                          cartoon("other-list", "9"), cartoon("fresh", "1"),
                                          title("film", "movie", {"Aventura"}, "9")};
        const RecommendationResult result =
            await(RecommendationService::instance().getRecommendations(candidates));
        // The two titles in this profile's own lists are gone, while other-list stays because
        // another profile saved it, and its rating of 9 puts it before fresh with 1. The film
        // shares the genre and has a 9 too, but is not animated.
        QCOMPARE(ids(result), (QStringList{"other-list", "fresh"}));
    }
};

QTEST_GUILESS_MAIN(TestRecommendations)
#include "tst_recommendations.moc"
