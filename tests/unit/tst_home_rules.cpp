// Pure rules of the home screen and the catalogue: the recommendation pool, the compact
// threshold, the window-width sizes and the poster grid table the catalogue and search share.
#include "presentation/components/grids/poster_grid_layout.h"
#include "presentation/screens/catalog/catalog_view_state.h"
#include "presentation/screens/home/home_catalog_rules.h"
#include "presentation/screens/home/home_screen_state.h"

#include <QTest>

using namespace kavex;

namespace {

// Sets just the two fields that the pool rule is judged by here; the rest of the item keeps its
// defaults.
MediaItem titled(const QString &id, const QString &title) {
    MediaItem item;
    item.id = id;
    item.title = title;
    return item;
}

} // namespace

// Qt Test runs a slot once for each row of the table filled by the slot of the same name ending in
// _data. A slot without such a table runs once.
class TestHomeRules : public QObject {
    Q_OBJECT

private slots:
    // Walking the lists in order, the ids come as a, (empty), b, c, a, b, d. The first sight of an
    // id fixes its place and a later one replaces the item there, so the places are a, b, c, d
    // while a and b carry the titles of the later lists. The item without an id is dropped, and
    // the empty lists between the others change nothing.
    void poolKeepsEachIdOnceAtItsFirstPlaceWithTheLastItem() {
        const QList<MediaItem> top10 = {titled("a", "A top"), titled("", "no id"),
                                        titled("b", "B")};
        const QList<MediaItem> movies = {titled("c", "C"), titled("a", "A movie")};
        const QList<MediaItem> anime = {titled("b", "B anime"), titled("d", "D")};
        const QList<MediaItem> pool = home::uniqueById({{}, top10, movies, {}, anime});

        QCOMPARE(pool.size(), 4);
        QCOMPARE(pool.at(0).id, QStringLiteral("a"));
        QCOMPARE(pool.at(0).title, QStringLiteral("A movie"));
        QCOMPARE(pool.at(1).title, QStringLiteral("B anime"));
        QCOMPARE(pool.at(2).id, QStringLiteral("c"));
        QCOMPARE(pool.at(3).id, QStringLiteral("d"));
        // No lists at all is valid input and gives an empty pool.
        QVERIFY(home::uniqueById({}).isEmpty());
    }

    void layoutFollowsTheWindowWidth_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("shelfGap");
        QTest::addColumn<int>("bottomSpace");
        QTest::addColumn<int>("splashSize");
        QTest::addColumn<int>("logoSize");
        QTest::addRow("719 is compact") << 719.0 << true << 8 << 96 << 200 << 80;
        // Rounded to a whole number this width would be 720 and count as wide, so the row fails if
        // the threshold is not compared as a real number.
        QTest::addRow("719.5 is compact") << 719.5 << true << 8 << 96 << 200 << 80;
        QTest::addRow("720 is wide") << 720.0 << false << 16 << 32 << 260 << 100;
        QTest::addRow("1600") << 1600.0 << false << 16 << 32 << 260 << 100;
    }

    void layoutFollowsTheWindowWidth() {
        QFETCH(qreal, width);
        const QVariantMap layout = HomeScreenState::layout(width);
        // A key missing from the map reads as false or 0. The expected numbers are all above 0,
        // and the compact rows expect true, so a renamed key cannot pass unnoticed.
        QTEST(layout.value("compact").toBool(), "compact");
        QTEST(layout.value("shelfGap").toInt(), "shelfGap");
        QTEST(layout.value("bottomSpace").toInt(), "bottomSpace");
        QTEST(layout.value("splashSize").toInt(), "splashSize");
        QTEST(layout.value("logoSize").toInt(), "logoSize");
    }

    void posterGridTable_data() {
        QTest::addColumn<qreal>("available");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rowGap");
        QTest::addColumn<int>("columnGap");
        // The rows sit on both sides of the steps at 600, 900 and 1250. The one at 800 shows that
        // nothing changes in the middle of a range.
        QTest::addRow("599") << 599.0 << 4 << 12 << 8;
        QTest::addRow("600") << 600.0 << 6 << 14 << 10;
        QTest::addRow("800") << 800.0 << 6 << 14 << 10;
        QTest::addRow("899") << 899.0 << 6 << 14 << 10;
        QTest::addRow("900") << 900.0 << 7 << 16 << 12;
        QTest::addRow("1249") << 1249.0 << 7 << 16 << 12;
        QTest::addRow("1250") << 1250.0 << 8 << 16 << 12;
    }

    void posterGridTable() {
        QFETCH(qreal, available);
        const QVariantMap metrics = PosterGridLayout::metrics(available);
        QTEST(metrics.value("columns").toInt(), "columns");
        QTEST(metrics.value("rowGap").toInt(), "rowGap");
        QTEST(metrics.value("columnGap").toInt(), "columnGap");
    }

    void catalogPageMargins_data() {
        QTest::addColumn<qreal>("window");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("headingSize");
        // The side margin and the other three values step at different widths: from 719 to 720 the
        // side stays 18 while top, bottom and heading change together, at the same width as the
        // home screen's compact threshold.
        QTest::addRow("599") << 599.0 << 12 << 84 << 96 << 26;
        QTest::addRow("719") << 719.0 << 18 << 84 << 96 << 26;
        QTest::addRow("720") << 720.0 << 18 << 100 << 40 << 34;
        QTest::addRow("900") << 900.0 << 24 << 100 << 40 << 34;
    }

    void catalogPageMargins() {
        QFETCH(qreal, window);
        const QVariantMap metrics = CatalogViewState::pageMetrics(window);
        QTEST(metrics.value("side").toInt(), "side");
        QTEST(metrics.value("top").toInt(), "top");
        QTEST(metrics.value("bottom").toInt(), "bottom");
        QTEST(metrics.value("headingSize").toInt(), "headingSize");
    }
};

QTEST_GUILESS_MAIN(TestHomeRules)
#include "tst_home_rules.moc"
