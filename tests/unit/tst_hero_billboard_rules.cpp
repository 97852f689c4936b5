/*
 * Checks the layout and text rules of the large banner: its height for a window, the badges, the
 * line of details and the step to the next page. The rules are called as static functions with
 * plain values, so no window or application object is needed. Most rows sit at or next to a limit,
 * where a wrong comparison would show.
 */
#include "presentation/components/billboard/hero_billboard_rules.h"

#include <QTest>

using namespace kavex;

class TestHeroBillboardRules : public QObject {
    Q_OBJECT

private slots:
    void heightByWindow_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("expected");
        // 58% of 500 is 290, so the lower limit applies. 719 is the last whole width that counts
        // as compact.
        QTest::newRow("compact, short: 380 at least") << 719.0 << 500.0 << 380.0;
        QTest::newRow("compact: 58%") << 600.0 << 800.0 << 464.0;
        QTest::newRow("compact, tall: 500 at most") << 600.0 << 1000.0 << 500.0;
        // At 720 the wide rule takes over: 68% of 600 is 408, raised to 440.
        QTest::newRow("wide, short: 440 at least") << 720.0 << 600.0 << 440.0;
        QTest::newRow("wide: 68%") << 1280.0 << 720.0 << 489.6;
        // 68% of 1080 is 734.4, cut to 640.
        QTest::newRow("wide, tall: 640 at most") << 1920.0 << 1080.0 << 640.0;
    }

    void heightByWindow() {
        QFETCH(qreal, width);
        QFETCH(qreal, height);
        QFETCH(qreal, expected);
        // For doubles `QCOMPARE` allows a tiny relative difference, so 489.6 need not match to the
        // last bit.
        QCOMPARE(HeroBillboardRules::height(width, height), expected);
    }

    void shortAndCompactWindows() {
        QVERIFY(HeroBillboardRules::isShort(679));
        QVERIFY(!HeroBillboardRules::isShort(680));
        QVERIFY(HeroBillboardRules::isCompact(719));
        QVERIFY(!HeroBillboardRules::isCompact(720));
    }

    void badges_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("seasons");
        QTest::addColumn<int>("episodes");
        QTest::addColumn<QString>("typeText");
        QTest::addColumn<QString>("countText");
        // A movie shows no count, even though three episodes are passed in.
        QTest::newRow("movie") << "movie" << 1 << 3 << "PELÍCULA"
                               << "";
        QTest::newRow("series, 1 season, 12 episodes") << "series" << 1 << 12 << "SERIE"
                                                       << "12 EPISODIOS";
        // With more than one season the seasons are counted and the 40 episodes are left out; the
        // row above, with one season, falls back to episodes.
        QTest::newRow("series, 4 seasons") << "series" << 4 << 40 << "SERIE"
                                           << "4 TEMPORADAS";
        // Without episodes the text is empty, not "0 EPISODIOS".
        QTest::newRow("series, nothing counted") << "series" << 1 << 0 << "SERIE"
                                                 << "";
        QTest::newRow("anime") << "anime" << 2 << 0 << "ANIME"
                               << "2 TEMPORADAS";
    }

    void badges() {
        QFETCH(QString, type);
        QFETCH(int, seasons);
        QFETCH(int, episodes);
        QFETCH(QString, typeText);
        QFETCH(QString, countText);
        QCOMPARE(HeroBillboardRules::typeBadgeText(type), typeText);
        QCOMPARE(HeroBillboardRules::countBadgeText(type, seasons, episodes), countText);
    }

    void detailsLine_data() {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QStringList>("genres");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QString>("line");
        const QStringList four{"Drama", "Crimen", "Suspenso", "Historia"};
        QTest::newRow("wide: year and three genres")
            << "2022" << four << false << "2022 • Drama • Crimen • Suspenso";
        QTest::newRow("compact: two genres") << "2022" << four << true << "2022 • Drama • Crimen";
        // A missing year must not leave a separator in front of the genre.
        QTest::newRow("no year") << "" << QStringList{"Anime"} << false << "Anime";
        QTest::newRow("year only") << "1999" << QStringList{} << true << "1999";
        QTest::newRow("nothing") << "" << QStringList{} << false << "";
    }

    void detailsLine() {
        QFETCH(QString, year);
        QFETCH(QStringList, genres);
        QFETCH(bool, compact);
        QFETCH(QString, line);
        QCOMPARE(HeroBillboardRules::detailsLine(year, genres, compact), line);
    }

    void nextPageWraps() {
        QCOMPARE(HeroBillboardRules::nextPage(0, 2), 1);
        QCOMPARE(HeroBillboardRules::nextPage(1, 2), 0);
        // Page 4 is the last of five, so 4 + 1 wraps to 0.
        QCOMPARE(HeroBillboardRules::nextPage(4, 5), 0);
        QCOMPARE(HeroBillboardRules::nextPage(0, 1), 0);
        // With no pages the answer is 0; a bare remainder would divide by zero.
        QCOMPARE(HeroBillboardRules::nextPage(3, 0), 0);
    }
};

QTEST_APPLESS_MAIN(TestHeroBillboardRules)

#include "tst_hero_billboard_rules.moc"
