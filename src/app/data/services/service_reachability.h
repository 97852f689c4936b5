#pragma once

#include "data/services/service_request.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace kavex {

/// Whether the service can be reached at all, as the service client's exchanges find it.
///
/// Every exchange reports here: one that got an HTTP answer (any status) makes the service
/// reachable, one that got nothing (refused, unknown host, no route, TLS failure, time-out)
/// makes it unreachable. The service's own errors are answers, so a 500 keeps it reachable.
/// While unreachable a probe goes out after `ProbeTimings::first`, then after twice the
/// previous wait, never more than `longest` apart, until something answers; it never runs while
/// the service is reachable. The calls' return values do not change: an empty list from an
/// unreachable service is still an empty list, and a caller tells the two apart with
/// `failureMark()` before its requests and `unreachableSince()` after them.
///
/// Owned by `ApiService` (one per process). Runs on the UI thread.
class ServiceReachability : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isReachable READ isReachable NOTIFY reachabilityChanged)

public:
    /// The title of every screen's state for an unreachable service.
    static constexpr auto kUnreachableText = "Error al conectar con los servicios de KAVEX";

    struct ProbeTimings {
        std::chrono::milliseconds first{5000};
        std::chrono::milliseconds longest{30000};
    };

    /// Sends the probe: one cheap request through the client, which reports its outcome here.
    using Probe = std::function<QCoro::Task<void>()>;

    explicit ServiceReachability(QObject *parent = nullptr);

    bool isReachable() const { return m_reachable; }

    /// Counts the exchanges that found no service so far.
    quint64 failureMark() const { return m_failures; }
    /// The service is unreachable now and some exchange found it so after `mark` was taken: an
    /// empty answer from requests made meanwhile is an outage, not an empty list.
    bool unreachableSince(quint64 mark) const { return !m_reachable && m_failures != mark; }

    void record(ServiceContact contact);

    void setProbe(Probe probe) { m_probe = std::move(probe); }
    /// Tests make the waits short.
    void setProbeTimings(ProbeTimings timings) { m_timings = timings; }
    /// Back to reachable, with no probe pending and the default waits (a new configuration).
    void reset();

    /// Whether a probe is waiting to go out or under way.
    bool isProbing() const { return m_probeTimer.isActive() || m_probeRunning; }
    /// The wait before the latest probe (the one under way, or the next).
    std::chrono::milliseconds probeWait() const { return m_nextWait; }

signals:
    void reachabilityChanged(bool reachable);

private:
    void _setReachable(bool reachable);
    QCoro::Task<void> _runProbe();

    bool m_reachable = true;
    quint64 m_failures = 0;
    ProbeTimings m_timings;
    std::chrono::milliseconds m_nextWait{0};
    QTimer m_probeTimer;
    bool m_probeRunning = false;
    quint64 m_generation = 0; // a probe from before `reset()` changes nothing
    Probe m_probe;
};

} // namespace kavex
