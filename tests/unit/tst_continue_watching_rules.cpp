/*
 * Checks the texts and measures of a card for something half watched. Times go in as milliseconds
 * and come out as a Spanish phrase in whole minutes, first from a plain remainder and then from an
 * entry's position and duration. The card's measures change at one width limit.
 */
#include "data/models/watch_history_item.h"
#include "presentation/components/cards/continue_watching_rules.h"

#include <QTest>

using namespace kavex;

namespace {

// Typed as `qint64` so that the products in the rows match the column type; Qt Test stops on a row
// whose value has another type.
constexpr qint64 kSecond = 1000;
constexpr qint64 kMinute = 60 * kSecond;
constexpr qint64 kHour = 60 * kMinute;

} // namespace

class TestContinueWatchingRules : public QObject {
    Q_OBJECT

private slots:
    void formatRemaining_data() {
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << "Resta menos de 1 min";
        QTest::newRow("59 s") << 59 * kSecond << "Resta menos de 1 min";
        QTest::newRow("1 min") << kMinute << "Restan 1 min";
        // Seconds are dropped, not rounded: rounding would show a full hour here.
        QTest::newRow("59 min 59 s") << 59 * kMinute + 59 * kSecond << "Restan 59 min";
        // From 60 minutes on the hour form is used, and its minutes are shown even when zero.
        QTest::newRow("1 h exactly") << kHour << "Restan 1h 0m";
        QTest::newRow("2 h 5 min") << 2 * kHour + 5 * kMinute << "Restan 2h 5m";
        QTest::newRow("2 h 5 min 59 s") << 2 * kHour + 5 * kMinute + 59 * kSecond << "Restan 2h 5m";
        QTest::newRow("a long film") << 12 * kHour + 59 * kMinute << "Restan 12h 59m";
    }

    void formatRemaining() {
        QFETCH(qint64, remaining);
        QFETCH(QString, text);
        QCOMPARE(ContinueWatchingRules::formatRemaining(remaining), text);
    }

    void remainingOfAnEntry_data() {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<QString>("text");
        QTest::newRow("half of two hours") << kHour << 2 * kHour << "Restan 1h 0m";
        // 45 - 50 leaves minus five minutes, which must read as almost finished and not as a
        // negative time.
        QTest::newRow("position past the duration")
            << 50 * kMinute << 45 * kMinute << "Resta menos de 1 min";
        QTest::newRow("unknown duration") << 10 * kMinute << qint64(0) << "Resta menos de 1 min";
    }

    void remainingOfAnEntry() {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(QString, text);
        WatchHistoryItem entry;
        entry.positionMillis = position;
        entry.durationMillis = duration;
        // `remainingText` is given the entry wrapped in a `QVariant`.
        QCOMPARE(ContinueWatchingRules::remainingText(QVariant::fromValue(entry)), text);
    }

    void cardMeasuresBySize() {
        QVERIFY(ContinueWatchingRules::isSmall(224.9));
        QVERIFY(!ContinueWatchingRules::isSmall(225));
        const QVariantMap small = ContinueWatchingRules::cardMetrics(210);
        const QVariantMap normal = ContinueWatchingRules::cardMetrics(250);
        QCOMPARE(small.value("radius").toReal(), 12.0);
        QCOMPARE(normal.value("radius").toReal(), 16.0);
        QCOMPARE(small.value("barHeight").toReal(), 3.0);
        QCOMPARE(normal.value("barHeight").toReal(), 4.0);
        // `QVariantMap` keeps its keys sorted, so this compares the two sets of names: neither
        // size may lack a measure the other has.
        QCOMPARE(small.keys(), normal.keys());
    }
};

QTEST_APPLESS_MAIN(TestContinueWatchingRules)

#include "tst_continue_watching_rules.moc"
