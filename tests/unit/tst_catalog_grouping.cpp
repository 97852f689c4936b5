/*
 * Checks how a flat catalog becomes one title per series, with the entries of the same name as its
 * seasons. Small hand-made lists pin down the merged fields, labels and positions; seeded random
 * lists then compare the season order with a plain insertion sort written here. That reference
 * matters because the comparison can be cyclic, so there is no single sorted order and the result
 * depends on the steps of the sort. The last tests cover the label parser and the season made from
 * an ungrouped entry.
 */
#include "data/models/catalog_grouping.h"

#include <QHash>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <random>

using namespace kavex;

namespace {

// Parts and image address are derived from the id, so a test can tell which entry a merged value
// came from: id "a" with 10 episodes gets ten parts, each "a-part".
MediaItem entry(const QString &id, const QString &title, const QString &type,
                std::optional<QString> year = std::nullopt,
                std::optional<QString> temporada = std::nullopt, int episodes = 0) {
    MediaItem item;
    item.id = id;
    item.title = title;
    item.type = type;
    item.year = std::move(year);
    item.temporada = std::move(temporada);
    item.episodesTotal = episodes;
    item.partes = QStringList(episodes, QStringLiteral("%1-part").arg(id));
    item.imageUrl = QStringLiteral("https://img/%1.jpg").arg(id);
    return item;
}

QStringList ids(const QList<MediaItem> &items) {
    QStringList out;
    for (const MediaItem &item : items)
        out << item.id;
    return out;
}

// Plain insertion sort with `seasonEntryLess`: the order the grouping must give, entry for
// entry, however inconsistent the comparison.
QStringList insertionSortedIds(QList<MediaItem> entries) {
    for (qsizetype i = 1; i < entries.size(); ++i) {
        // `j > 0` comes first, which keeps `j - 1` in range. An entry moves only while it is
        // strictly less than its neighbour, so entries that compare equal in both directions are
        // not swapped.
        for (qsizetype j = i; j > 0 && seasonEntryLess(entries.at(j), entries.at(j - 1)); --j)
            entries.swapItemsAt(j, j - 1);
    }
    return ids(entries);
}

// `count` entries of one series with ids from `idRange` values and years from `yearRange`
// values (0: no year), a year left out at random once in `noYearEvery` (0: never).
QList<MediaItem> randomSeasons(QRandomGenerator &random, int count, int idRange, int yearRange,
                               int noYearEvery) {
    QList<MediaItem> entries;
    for (int i = 0; i < count; ++i) {
        // Padding to five digits makes text order match numeric order: 42 becomes "e00042", ahead
        // of "e00100". It holds up to an `idRange` of 100000, whose largest value is 99999.
        const QString id = QStringLiteral("e%1").arg(random.bounded(idRange), 5, 10, QChar('0'));
        std::optional<QString> year;
        // The zero checks come before the draw, since `bounded` needs a positive limit. With
        // `noYearEvery` at 6, a draw of 0 out of 0 to 5 leaves the year out.
        if (yearRange > 0 && (noYearEvery == 0 || random.bounded(noYearEvery) != 0))
            year = QString::number(2000 + random.bounded(yearRange));
        entries.append(entry(id, "Serie", "series", year));
    }
    return entries;
}

// The member pointer lets one helper read the id, label or title of every season. An item without
// a season list gives an empty result, so a missing merge shows up as a failed comparison and not
// as a bad access.
QStringList seasonField(const MediaItem &item, QString Season::*field) {
    QStringList out;
    for (const Season &season : item.seasons.value_or(QList<Season>()))
        out << season.*field;
    return out;
}

} // namespace

class TestCatalogGrouping : public QObject {
    Q_OBJECT

private slots:
    void mergesSeasonsOfOneSeries() {
        // Titles differ only by case and surrounding spaces; one year unknown.
        const QList<MediaItem> input = {
            entry("a", "Dark ", "series", "2019", std::nullopt, 10),
            entry("b", "dark", "series", "2017", std::nullopt, 8),
            entry("c", "  DARK", "series", "", std::nullopt, 6),
        };
        const QList<MediaItem> out = groupSeriesAndAnime(input);
        QCOMPARE(out.size(), 1);
        const MediaItem &merged = out.first();

        // Known years order a and b; the unknown year falls back to id order (a < c, b < c).
        QCOMPARE(seasonField(merged, &Season::id), (QStringList{"b", "a", "c"}));
        // None of the entries has a label, so the labels come from the position after sorting.
        QCOMPARE(seasonField(merged, &Season::season), (QStringList{"T1", "T2", "T3"}));
        QCOMPARE(seasonField(merged, &Season::title),
                 (QStringList{"Temporada 1", "Temporada 2", "Temporada 3"}));
        // Season 1 is entry "a", first in the input but second by year; its parts and its 10
        // episodes must have moved with it.
        QCOMPARE(merged.seasons->at(1).partes, input.at(0).partes);
        QCOMPARE(merged.seasons->at(1).episodesTotal, 10);
        QVERIFY(merged.seasons->at(0).isCurrent);
        QVERIFY(!merged.seasons->at(1).isCurrent && !merged.seasons->at(2).isCurrent);

        // The merged title is the first entry after sorting, with the group's totals.
        QCOMPARE(merged.id, QStringLiteral("b"));
        QCOMPARE(merged.title, QStringLiteral("dark"));
        QCOMPARE(merged.year, std::optional<QString>("2017"));
        QCOMPARE(merged.imageUrl, input.at(1).imageUrl);
        QCOMPARE(merged.partes, input.at(1).partes);
        // 10 + 8 + 6, the episodes of all three entries, while `partes` above holds those of the
        // first season alone.
        QCOMPARE(merged.episodesTotal, 24);
        QCOMPARE(merged.seasonsTotal, 3);
        QCOMPARE(merged.temporada, std::optional<QString>("T1"));
    }

    void keepsPositionsAndPassesMoviesThrough() {
        const QList<MediaItem> input = {
            entry("m1", "Dark", "movie"),         entry("s2", "Dark", "series", "2020"),
            entry("m2", "Heat", "movie"),         entry("x", "Solo", "anime", "2001", "T5"),
            entry("s1", "dark", "anime", "2018"), entry("m3", "Heat", "movie"),
        };
        const QList<MediaItem> out = groupSeriesAndAnime(input);
        // Movies are never merged, not even with a series of the same title or each other;
        // series and anime of one title are one group, shown where it first appeared.
        QCOMPARE(ids(out), (QStringList{"m1", "s1", "m2", "x", "m3"}));
        // The group stands in the place of "s2", which came first in the input, but carries the id
        // of "s1", because 2018 sorts before 2020.
        QCOMPARE(out.at(1).seasonsTotal, 2);
        QCOMPARE(out.at(0), input.at(0));
        // "x" is the only entry of its title, so it keeps its label "T5" and gets no season list.
        QCOMPARE(out.at(3), input.at(3));
    }

    void groupOfOneIsUnchanged() {
        MediaItem single = entry("s", "Solo", "series", "2001", "T5", 3);
        // A total that disagrees with the single entry shows that it is passed through: recounting
        // would turn the 4 into 1.
        single.seasonsTotal = 4;
        const QList<MediaItem> out = groupSeriesAndAnime({single});
        QCOMPARE(out, QList<MediaItem>{single});
        QVERIFY(!out.first().seasons);
        QVERIFY(groupSeriesAndAnime({}).isEmpty());
    }

    // The labels stay as given; only the titles are numbered. In these rows a number above 1 is
    // taken from the label, while "T0", "T1" and labels without digits give way to the position.
    // So "T7" in second place is "Temporada 7", but "T1" in second place is "Temporada 2".
    void seasonNumbering_data() {
        QTest::addColumn<QString>("firstLabel");
        QTest::addColumn<QString>("secondLabel");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("titles");

        // Entries share the year, so they sort by id: "a" then "b".
        QTest::addRow("T1 twice: position numbers them")
            << "T1"
            << "T1" << QStringList{"T1", "T1"} << QStringList{"Temporada 1", "Temporada 2"};
        QTest::addRow("bare numbers kept")
            << "3"
            << "4" << QStringList{"3", "4"} << QStringList{"Temporada 3", "Temporada 4"};
        QTest::addRow("T0 counts as no number")
            << "T0"
            << "T7" << QStringList{"T0", "T7"} << QStringList{"Temporada 1", "Temporada 7"};
        QTest::addRow("label without digits") << "Especial"
                                              << "Final" << QStringList{"Especial", "Final"}
                                              << QStringList{"Temporada 1", "Temporada 2"};
    }

    void seasonNumbering() {
        QFETCH(QString, firstLabel);
        QFETCH(QString, secondLabel);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, titles);
        // "b" is passed first on purpose: the expected lists start with the label of "a", so they
        // also prove the sort ran before the numbering.
        const QList<MediaItem> out = groupSeriesAndAnime({
            entry("b", "Show", "series", "2020", secondLabel),
            entry("a", "Show", "series", "2020", firstLabel),
        });
        QCOMPARE(out.size(), 1);
        QCOMPARE(seasonField(out.first(), &Season::season), labels);
        QCOMPARE(seasonField(out.first(), &Season::title), titles);
    }

    void inconsistentOrderStillGroupsEveryEntry() {
        // Known years say z < a, ids say a < m < z: the comparison has a cycle. Every entry must
        // still become exactly one season, in the same order on every run.
        const QList<MediaItem> input = {entry("z", "Loop", "series", "2017"),
                                        entry("m", "Loop", "series", "x"),
                                        entry("a", "Loop", "series", "2019")};
        const QList<MediaItem> out = groupSeriesAndAnime(input);
        QCOMPARE(out.size(), 1);
        QStringList seasonIds = seasonField(out.first(), &Season::id);
        // Compares the whole merged item, so the order of the seasons has to repeat as well.
        QCOMPARE(groupSeriesAndAnime(input).first(), out.first());
        // Sorting the ids drops the order, which this test leaves open, and checks just that none
        // was lost or doubled.
        seasonIds.sort();
        QCOMPARE(seasonIds, (QStringList{"a", "m", "z"}));
    }

    void seasonOrderIsInsertionOrder_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("idRange");
        QTest::addColumn<int>("yearRange");
        QTest::addColumn<int>("noYearEvery");
        QTest::addRow("every year known") << 300 << 100000 << 30 << 0;
        QTest::addRow("no year at all") << 300 << 100000 << 0 << 0;
        QTest::addRow("a few years missing") << 300 << 100000 << 30 << 6;
        QTest::addRow("most years missing") << 300 << 100000 << 30 << 2;
        // 20 ids with three years or none allow 80 different pairs, so 300 entries are sure to
        // contain full duplicates.
        QTest::addRow("repeated ids and years") << 300 << 20 << 3 << 3;
        QTest::addRow("handful") << 5 << 10 << 3 << 2;
        QTest::addRow("largest sorted in place") << 16 << 12 << 4 << 3;
        QTest::addRow("smallest sorted by runs") << 17 << 12 << 4 << 3;
    }

    void seasonOrderIsInsertionOrder() {
        // Where known and unknown years mix the comparison has cycles, and the order depends on
        // how the sort proceeds: it must stay the one plain insertion sort gives.
        QFETCH(int, count);
        QFETCH(int, idRange);
        QFETCH(int, yearRange);
        QFETCH(int, noYearEvery);
        // The fixed seed makes a failure repeatable. The generator lives outside the loop, so the
        // 40 rounds continue one sequence instead of testing the same list again.
        QRandomGenerator random(11);
        for (int round = 0; round < 40; ++round) {
            QList<MediaItem> entries =
                randomSeasons(random, count, idRange, yearRange, noYearEvery);
            // Must be taken before the next call, which sorts `entries` in place: with a cyclic
            // comparison another starting order could give another result.
            const QStringList expected = insertionSortedIds(entries);
            sortSeasonEntries(entries);
            QCOMPARE(ids(entries), expected);
        }
    }

    void largeListIsGroupedRight() {
        // 20,000 entries: 3,000 series of four seasons and 5,000 movies, shuffled, and one title
        // listed 3,000 times with a year now and then missing.
        QRandomGenerator random(5);
        QList<MediaItem> input;
        for (int s = 0; s < 3000; ++s) {
            // The years run out of step with the season number: (season * 7) % 4 gives 0, 3, 2, 1,
            // so the seasons are from 2000, 2003, 2002 and 2001 and have to be reordered.
            for (int season = 0; season < 4; ++season)
                input.append(entry(QStringLiteral("s%1-%2").arg(s).arg(season),
                                   QStringLiteral("Serie %1").arg(s), "series",
                                   QString::number(2000 + (season * 7) % 4)));
        }
        // The first 3,000 movies share their titles with the series above, so grouping by title
        // alone would swallow them.
        for (int m = 0; m < 5000; ++m)
            input.append(
                entry(QStringLiteral("m%1").arg(m), QStringLiteral("Serie %1").arg(m), "movie"));
        // These are all titled "Serie" with no number, so they form one further group.
        input.append(randomSeasons(random, 3000, 100000, 40, 5));
        // The expected values below are worked out from the shuffled list, so they hold for
        // whatever order this produces.
        std::shuffle(input.begin(), input.end(), std::mt19937(3));
        QCOMPARE(input.size(), 20000);

        // What the output must hold, found the slow way: a movie's id where the movie was, a
        // group's key where its first entry was.
        QStringList expectedOrder;
        QHash<QString, QList<MediaItem>> groups;
        // `as_const` keeps the loop from detaching the shared list, which is not const because of
        // the shuffle.
        for (const MediaItem &item : std::as_const(input)) {
            if (!item.isSeriesLike()) {
                expectedOrder << item.id;
                continue;
            }
            // Lower case is enough for a key here, as the generated titles have no spaces around
            // them.
            const QString key = item.title.toLower();
            // Has to be asked before `groups[key]` below, which inserts the key. Only the first
            // entry of a group adds to the order.
            if (!groups.contains(key))
                expectedOrder << key;
            // Appending keeps the input order within a group, which the insertion sort needs as
            // its starting point.
            groups[key].append(item);
        }

        const QList<MediaItem> out = groupSeriesAndAnime(input);
        QCOMPARE(out.size(), expectedOrder.size());
        // One row per movie, one per numbered series and one for the title listed 3,000 times.
        QCOMPARE(out.size(), 5000 + 3000 + 1);
        for (qsizetype i = 0; i < out.size(); ++i) {
            const MediaItem &item = out.at(i);
            if (!item.isSeriesLike()) {
                QCOMPARE(item.id, expectedOrder.at(i));
                continue;
            }
            // For a series row `expectedOrder` holds the group's key, not an id, so it serves to
            // look the entries up.
            const QList<MediaItem> seasons = groups.value(expectedOrder.at(i));
            QCOMPARE(item.title.toLower(), expectedOrder.at(i));
            QCOMPARE(seasonField(item, &Season::id), insertionSortedIds(seasons));
            QCOMPARE(item.seasonsTotal, int(seasons.size()));
        }
    }

    void parseSeasonNumber_data() {
        QTest::addColumn<std::optional<QString>>("label");
        QTest::addColumn<int>("number");

        QTest::addRow("absent") << std::optional<QString>() << 1;
        QTest::addRow("empty") << std::optional<QString>("") << 1;
        QTest::addRow("T3") << std::optional<QString>("T3") << 3;
        QTest::addRow("Temporada 10") << std::optional<QString>("Temporada 10") << 10;
        QTest::addRow("bare 4") << std::optional<QString>("4") << 4;
        // Reading stops at the "E": "02" gives 2, and the 05 is ignored.
        QTest::addRow("first run only") << std::optional<QString>("S02E05") << 2;
        QTest::addRow("no digits") << std::optional<QString>("Especial") << 1;
        // The parser reports the zero as it stands, unlike a label without digits, which gives 1.
        // Treating 0 as no number is left to the grouping.
        QTest::addRow("zero") << std::optional<QString>("T0") << 0;
        // 99999999999 is beyond the 2147483647 an `int` can hold, so it counts as unreadable and
        // falls back to 1.
        QTest::addRow("too long for int") << std::optional<QString>("T99999999999") << 1;
        // U+0663 is the Arabic-Indic digit three, which Unicode classes as a digit; only 0 to 9
        // count here.
        QTest::addRow("non-ASCII digits") << std::optional<QString>(u"T\u0663"_qs) << 1;
    }

    void parseSeasonNumber() {
        QFETCH(std::optional<QString>, label);
        QFETCH(int, number);
        // The namespace is needed: inside the class the plain name finds this test slot.
        QCOMPARE(kavex::parseSeasonNumber(label), number);
    }

    void singleSeasonFallback() {
        // The empty braces stand for an absent label, for which "T1" is filled in.
        const Season unlabelled = singleSeasonOf(entry("s", "Solo", "series", "2001", {}, 4));
        QCOMPARE(unlabelled.id, QStringLiteral("s"));
        QCOMPARE(unlabelled.season, QStringLiteral("T1"));
        QCOMPARE(unlabelled.title, QStringLiteral("Temporada 1"));
        QCOMPARE(unlabelled.episodesTotal, 4);
        QCOMPARE(unlabelled.partes->size(), 4);
        QVERIFY(unlabelled.isCurrent);

        // A label that is present is kept as written, without a "T" in front; only the title is
        // built from its number.
        const Season labelled = singleSeasonOf(entry("s", "Solo", "series", "2001", "3"));
        QCOMPARE(labelled.season, QStringLiteral("3"));
        QCOMPARE(labelled.title, QStringLiteral("Temporada 3"));
    }
};

QTEST_GUILESS_MAIN(TestCatalogGrouping)
#include "tst_catalog_grouping.moc"
