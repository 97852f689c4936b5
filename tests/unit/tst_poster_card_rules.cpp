/*
 * Pins the numbers and texts a poster card takes from its width and its title data. Width is first
 * turned into a size class, and that class then selects both the measures and how short the season
 * texts are. The top 10 number takes the width directly and has steps of its own. The rules are
 * static functions without shared state, so the tests can run in any order.
 */
#include "presentation/components/cards/poster_card_rules.h"

#include <QTest>

using namespace kavex;
using SizeClass = PosterCardRules::SizeClass;

class TestPosterCardRules : public QObject {
    Q_OBJECT

private slots:
    void sizeClassBoundaries_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<SizeClass>("expected");
        QTest::newRow("95") << 95.0 << PosterCardRules::Tiny;
        // The lower bound of a class belongs to it: 96 is already Small, as 114 is Medium and 135
        // is Large.
        QTest::newRow("96") << 96.0 << PosterCardRules::Small;
        QTest::newRow("113.9") << 113.9 << PosterCardRules::Small;
        QTest::newRow("114") << 114.0 << PosterCardRules::Medium;
        QTest::newRow("134") << 134.0 << PosterCardRules::Medium;
        QTest::newRow("135") << 135.0 << PosterCardRules::Large;
        // A width of zero stands for a card not yet measured and is treated as 160, which is past
        // 135 and so Large.
        QTest::newRow("no width: 160") << 0.0 << PosterCardRules::Large;
    }

    void sizeClassBoundaries() {
        QFETCH(qreal, width);
        QFETCH(SizeClass, expected);
        QCOMPARE(PosterCardRules::sizeClass(width), expected);
    }

    void measuresGrowWithTheClass() {
        // Spot checks at both ends; the rest of the table is read by the views.
        const QVariantMap tiny = PosterCardRules::metrics(PosterCardRules::Tiny);
        const QVariantMap large = PosterCardRules::metrics(PosterCardRules::Large);
        QCOMPARE(tiny.value("radius").toReal(), 8.0);
        QCOMPARE(tiny.value("clipRadius").toReal(), 7.0);
        QCOMPARE(tiny.value("badgeFontSize").toReal(), 5.8);
        QCOMPARE(large.value("radius").toReal(), 16.0);
        QCOMPARE(large.value("playDiameter").toReal(), 46.0);
        QCOMPARE(large.value("hoverShadowBlur").toReal(), 28.0);
        QCOMPARE(
            PosterCardRules::metrics(PosterCardRules::Medium).value("hoverShadowBlur").toReal(),
            18.0);
        // Keys of a QVariantMap come out sorted, so equal lists mean the same set of names: a
        // measure added to one of these classes must be added to the other.
        QCOMPARE(tiny.keys(), large.keys());
    }

    void seasonTexts_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("seasons");
        QTest::addColumn<QString>("temporada");
        QTest::addColumn<SizeClass>("sizeClass");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("label");
        QTest::newRow("series, 3, medium") << "series" << 3 << "" << PosterCardRules::Medium << "3T"
                                           << "3T";
        // In the large class the two texts differ: the badge spells the word out while the label
        // shortens it.
        QTest::newRow("series, 3, large")
            << "series" << 3 << "" << PosterCardRules::Large << "3 TEMPORADAS"
            << "3 Temp";
        // With more than one season the count wins over the title's own label, so T1 gives way to
        // 2T.
        QTest::newRow("anime, 2, tiny") << "anime" << 2 << "T1" << PosterCardRules::Tiny << "2T"
                                        << "2T";
        // One season earns no badge, and the label falls back to the title's own text.
        QTest::newRow("series, 1: own label")
            << "series" << 1 << "T2" << PosterCardRules::Large << ""
            << "T2";
        // The count is ignored for a film, even when it is above one.
        QTest::newRow("movie with seasons: none")
            << "movie" << 4 << "" << PosterCardRules::Large << ""
            << "";
        QTest::newRow("movie keeps its label")
            << "movie" << 1 << "2" << PosterCardRules::Small << ""
            << "2";
    }

    void seasonTexts() {
        QFETCH(QString, type);
        QFETCH(int, seasons);
        QFETCH(QString, temporada);
        QFETCH(SizeClass, sizeClass);
        QFETCH(QString, badge);
        QFETCH(QString, label);
        QCOMPARE(PosterCardRules::seasonBadgeText(type, seasons, sizeClass), badge);
        QCOMPARE(PosterCardRules::seasonLabel(type, seasons, temporada, sizeClass), label);
    }

    void top10Number_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("extra");
        QTest::addColumn<qreal>("font");
        QTest::addColumn<qreal>("spacing");
        QTest::addColumn<qreal>("bottom");
        // The steps are at 118 and 140, not at the class bounds: 135 is a Large card but still
        // gets the middle figures, as 139 does.
        QTest::newRow("117") << 117.0 << 28.0 << 68.0 << -4.0 << -2.0;
        QTest::newRow("118") << 118.0 << 36.0 << 78.0 << -5.0 << -4.0;
        QTest::newRow("139") << 139.0 << 36.0 << 78.0 << -5.0 << -4.0;
        QTest::newRow("140") << 140.0 << 48.0 << 104.0 << -8.0 << -8.0;
        QTest::newRow("no width: 160") << 0.0 << 48.0 << 104.0 << -8.0 << -8.0;
    }

    void top10Number() {
        QFETCH(qreal, width);
        QFETCH(qreal, extra);
        QFETCH(qreal, font);
        QFETCH(qreal, spacing);
        QFETCH(qreal, bottom);
        const QVariantMap m = PosterCardRules::top10Metrics(width);
        QCOMPARE(m.value("extraWidth").toReal(), extra);
        QCOMPARE(m.value("fontSize").toReal(), font);
        QCOMPARE(m.value("letterSpacing").toReal(), spacing);
        QCOMPARE(m.value("bottomOffset").toReal(), bottom);
    }
};

// Runs without an application object, so a rule that came to need one would require another test
// main.
QTEST_APPLESS_MAIN(TestPosterCardRules)

#include "tst_poster_card_rules.moc"
