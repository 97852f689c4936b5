/*
 * Checks the arithmetic behind a horizontally scrolling row of cards: sizes for a window width,
 * which arrows show at an offset, where a move lands and how far a wheel event goes. Each test
 * pairs a table of rows with a function that calls ShelfLayout without an object, so no row
 * depends on another. The calls need no application object either, and the test runs without one.
 */
#include "presentation/components/shelves/shelf_layout.h"

#include <QTest>

using namespace kavex;

class TestShelfLayout : public QObject {
    Q_OBJECT

private slots:
    void continueWatchingCards_data() {
        QTest::addColumn<qreal>("window");
        QTest::addColumn<qreal>("cardWidth");
        QTest::addColumn<qreal>("margin");
        QTest::addColumn<qreal>("spacing");
        QTest::addColumn<qreal>("headerMargin");
        // Rows sit on both sides of each limit. Card width steps up at 360, 480, 720 and 1100,
        // while margins and spacing change only at 500, so a window of 480 to 499 has the 230 card
        // with the narrow margins.
        QTest::newRow("359") << 359.0 << 190.0 << 16.0 << 12.0 << 8.0;
        QTest::newRow("360") << 360.0 << 210.0 << 16.0 << 12.0 << 8.0;
        QTest::newRow("479") << 479.0 << 210.0 << 16.0 << 12.0 << 8.0;
        QTest::newRow("480") << 480.0 << 230.0 << 16.0 << 12.0 << 8.0;
        QTest::newRow("499") << 499.0 << 230.0 << 16.0 << 12.0 << 8.0;
        QTest::newRow("500") << 500.0 << 230.0 << 24.0 << 16.0 << 12.0;
        QTest::newRow("719") << 719.0 << 230.0 << 24.0 << 16.0 << 12.0;
        QTest::newRow("720") << 720.0 << 250.0 << 24.0 << 16.0 << 12.0;
        QTest::newRow("1099") << 1099.0 << 250.0 << 24.0 << 16.0 << 12.0;
        QTest::newRow("1100") << 1100.0 << 270.0 << 24.0 << 16.0 << 12.0;
    }

    void continueWatchingCards() {
        QFETCH(qreal, window);
        QFETCH(qreal, cardWidth);
        QFETCH(qreal, margin);
        QFETCH(qreal, spacing);
        QFETCH(qreal, headerMargin);
        const QVariantMap m = ShelfLayout::continueWatching(window);
        QCOMPARE(m.value("cardWidth").toReal(), cardWidth);
        // The height keeps cards at 16:9; a width of 270 gives 151.875, unrounded.
        QCOMPARE(m.value("cardHeight").toReal(), cardWidth * 9 / 16);
        QCOMPARE(m.value("sideMargin").toReal(), margin);
        QCOMPARE(m.value("spacing").toReal(), spacing);
        QCOMPARE(m.value("headerMargin").toReal(), headerMargin);
    }

    void arrowsByOffset_data() {
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<qreal>("maxOffset");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("right");
        QTest::newRow("start") << 0.0 << 500.0 << false << true;
        // The tolerance of 10 includes its limit at both ends: 10 still counts as the start and
        // 490 of 500 as the end, while 10.5 and 489 show both arrows.
        QTest::newRow("10 in: still the start") << 10.0 << 500.0 << false << true;
        QTest::newRow("10.5 in") << 10.5 << 500.0 << true << true;
        QTest::newRow("10 before the end") << 490.0 << 500.0 << true << false;
        QTest::newRow("11 before the end") << 489.0 << 500.0 << true << true;
        QTest::newRow("end") << 500.0 << 500.0 << true << false;
        QTest::newRow("everything fits") << 0.0 << 0.0 << false << false;
        // A negative offset counts as the start and must not bring up the left arrow.
        QTest::newRow("pulled past the start") << -40.0 << 500.0 << false << true;
    }

    void arrowsByOffset() {
        QFETCH(qreal, offset);
        QFETCH(qreal, maxOffset);
        QFETCH(bool, left);
        QFETCH(bool, right);
        QCOMPARE(ShelfLayout::canScrollLeft(offset), left);
        QCOMPARE(ShelfLayout::canScrollRight(offset, maxOffset), right);
    }

    void movesStayWithinTheRow_data() {
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<qreal>("delta");
        QTest::addColumn<qreal>("maxOffset");
        QTest::addColumn<qreal>("target");
        QTest::newRow("forward") << 100.0 << 387.5 << 1000.0 << 487.5;
        // 800 + 387.5 is 1187.5, cut to the maximum of 1000. The next row reaches -287.5 and is
        // raised to 0.
        QTest::newRow("forward past the end") << 800.0 << 387.5 << 1000.0 << 1000.0;
        QTest::newRow("back past the start") << 100.0 << -387.5 << 1000.0 << 0.0;
        // A negative maximum must still give 0, not -20, so the lower limit has to win over the
        // upper one.
        QTest::newRow("nothing to scroll") << 0.0 << 387.5 << -20.0 << 0.0;
    }

    void movesStayWithinTheRow() {
        QFETCH(qreal, offset);
        QFETCH(qreal, delta);
        QFETCH(qreal, maxOffset);
        QFETCH(qreal, target);
        QCOMPARE(ShelfLayout::scrollTarget(offset, delta, maxOffset), target);
    }

    void wheelPrefersTheVerticalDelta_data() {
        QTest::addColumn<qreal>("dx");
        QTest::addColumn<qreal>("dy");
        QTest::addColumn<qreal>("step");
        // The sign is turned round: a delta of -120 moves the row forward by 120.
        QTest::newRow("wheel towards the user: forward") << 0.0 << -120.0 << 120.0;
        QTest::newRow("wheel away: back") << 0.0 << 120.0 << -120.0;
        QTest::newRow("both: vertical wins") << 30.0 << -120.0 << 120.0;
        // The sideways delta counts only when the vertical one is zero, and its sign is turned
        // round in the same way.
        QTest::newRow("sideways swipe to the right") << -40.0 << 0.0 << 40.0;
        QTest::newRow("none") << 0.0 << 0.0 << 0.0;
    }

    void wheelPrefersTheVerticalDelta() {
        QFETCH(qreal, dx);
        QFETCH(qreal, dy);
        QFETCH(qreal, step);
        QCOMPARE(ShelfLayout::wheelStep(dx, dy), step);
    }
};

QTEST_APPLESS_MAIN(TestShelfLayout)

#include "tst_shelf_layout.moc"
