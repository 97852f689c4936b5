// The engine's times in seconds, as whole milliseconds for the rest of the client.
#include "player/mpv_event_reading.h"

#include <QTest>
#include <limits>

using namespace kavex;

// Checks that any double gives a time from zero to one week: values that are negative or not
// finite become 0, and larger ones stop at the week.
class TestEngineTimes : public QObject {
    Q_OBJECT

private slots:
    void secondsToMs_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<qint64>("millis");
        // 604,800,000 ms; the `LL` makes the product 64-bit from the start.
        const qint64 week = 7LL * 24 * 3600 * 1000;

        QTest::addRow("zero") << 0.0 << qint64(0);
        // 1234.5 ms goes up to 1235, where truncation would give 1234.
        QTest::addRow("rounded") << 1.2345 << qint64(1235);
        QTest::addRow("two hours") << 7200.0 << qint64(7200000);
        QTest::addRow("-1") << -1.0 << qint64(0);
        QTest::addRow("NaN") << qQNaN() << qint64(0);
        // Infinity gives 0, although the huge finite values below give the week.
        QTest::addRow("infinity") << qInf() << qint64(0);
        QTest::addRow("minus infinity") << -qInf() << qint64(0);
        QTest::addRow("a week") << week / 1000.0 << week;
        QTest::addRow("past a week") << week / 1000.0 + 1 << week;
        QTest::addRow("1e300") << 1e300 << week;
        // As a double this rounds up to 2^63, one more than `qint64` can hold.
        QTest::addRow("largest 64-bit integer")
            << double(std::numeric_limits<qint64>::max()) << week;
        QTest::addRow("largest double") << std::numeric_limits<double>::max() << week;
    }

    void secondsToMs() {
        QFETCH(double, seconds);
        QFETCH(qint64, millis);
        QCOMPARE(kavex::secondsToMs(seconds), millis);
    }
};

QTEST_APPLESS_MAIN(TestEngineTimes)
#include "tst_engine_times.moc"
