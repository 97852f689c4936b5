// How the reachability of the service follows the exchanges' outcomes, and the probe's waits:
// doubling from the first to the longest, none while the service answers.
#include "data/services/service_reachability.h"

#include <QSignalSpy>
#include <QTest>

using namespace kavex;
using namespace std::chrono_literals;

class TestServiceReachability : public QObject {
    Q_OBJECT

private slots:
    void outcomesSetReachability() {
        ServiceReachability reachability;
        QSignalSpy changes(&reachability, &ServiceReachability::reachabilityChanged);
        QVERIFY(reachability.isReachable());

        // The mark is taken before any failure. A caller can do the same before its work and ask
        // afterwards whether the service failed in between and is still not answering.
        const quint64 start = reachability.failureMark();
        reachability.record(ServiceContact::NotSent);
        reachability.record(ServiceContact::Answered);
        QCOMPARE(changes.size(), 0);
        QVERIFY(!reachability.unreachableSince(start));

        reachability.record(ServiceContact::NoAnswer);
        // The second failure repeats the state, so the signal count stays at 1: the signal reports
        // changes, not outcomes.
        reachability.record(ServiceContact::NoAnswer);
        QCOMPARE(changes.size(), 1);
        QVERIFY(!reachability.isReachable());
        QVERIFY(reachability.unreachableSince(start));
        // Nothing failed since this mark: an empty answer now would be a real one.
        QVERIFY(!reachability.unreachableSince(reachability.failureMark()));

        reachability.record(ServiceContact::NotSent); // no evidence either way
        QVERIFY(!reachability.isReachable());
        reachability.record(ServiceContact::Answered);
        QCOMPARE(changes.size(), 2);
        QVERIFY(reachability.isReachable());
        QVERIFY(!reachability.unreachableSince(start));
    }

    void probeWaitsDoubleUpToTheLongestAndStopWhenAnswered() {
        ServiceReachability reachability;
        reachability.setProbeTimings({2ms, 10ms});
        QList<std::chrono::milliseconds> waits;
        bool answer = false;
        // Each run notes the wait as it stands when the probe starts, before recording its own
        // outcome. The flag is captured by reference, so the test can switch the outcome while
        // probing goes on.
        reachability.setProbe([&]() -> QCoro::Task<void> {
            waits.append(reachability.probeWait());
            reachability.record(answer ? ServiceContact::Answered : ServiceContact::NoAnswer);
            co_return;
        });
        QVERIFY(!reachability.isProbing());

        reachability.record(ServiceContact::NoAnswer);
        QVERIFY(reachability.isProbing());
        QTRY_VERIFY_WITH_TIMEOUT(waits.size() >= 5, 10000);
        // From 2 ms the wait doubles to 4 and 8; 16 would pass the longest, so it stays at 10.
        // Only the first five are compared, since more probes may have run by now.
        QCOMPARE(waits.mid(0, 5), (QList<std::chrono::milliseconds>{2ms, 4ms, 8ms, 10ms, 10ms}));

        answer = true;
        QTRY_VERIFY_WITH_TIMEOUT(reachability.isReachable(), 10000);
        QVERIFY(!reachability.isProbing());
        const qsizetype probes = waits.size();
        // 50 ms is five times the longest wait, so probing that had not stopped would show up as
        // extra entries.
        QTest::qWait(50);
        QCOMPARE(waits.size(), probes);

        // A new outage starts again from the first wait.
        answer = false;
        reachability.record(ServiceContact::NoAnswer);
        QTRY_VERIFY_WITH_TIMEOUT(waits.size() > probes, 10000);
        // The old size is the index of the first entry added by the new outage.
        QCOMPARE(waits.at(probes), 2ms);
    }

    void resetForgetsAnOutage() {
        ServiceReachability reachability;
        // With one-hour waits no probe can run during the test, so the return to reachable comes
        // from reset alone.
        reachability.setProbeTimings({1h, 1h});
        reachability.record(ServiceContact::NoAnswer);
        QVERIFY(reachability.isProbing());
        reachability.reset();
        QVERIFY(reachability.isReachable());
        QVERIFY(!reachability.isProbing());
    }
};

QTEST_GUILESS_MAIN(TestServiceReachability)
#include "tst_service_reachability.moc"
