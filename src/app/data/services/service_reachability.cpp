/*
 * Keeps a reachable or unreachable state from reported exchanges and, while unreachable, drives a
 * single-shot timer that sends probes. A probe's own outcome comes back through `record`, so
 * `_runProbe` only has to look at the state afterwards and arm the timer again.
 */
#include "data/services/service_reachability.h"

#include "core/logging/log_categories.h"

#include <QPointer>
#include <algorithm>

namespace kavex {

ServiceReachability::ServiceReachability(QObject *parent)
    : QObject(parent) {
    m_probeTimer.setSingleShot(true);
    connect(&m_probeTimer, &QTimer::timeout, this, [this] { _runProbe(); });
}

void ServiceReachability::record(ServiceContact contact) {
    switch (contact) {
    case ServiceContact::NotSent:
        return;
    case ServiceContact::Answered:
        _setReachable(true);
        return;
    case ServiceContact::NoAnswer:
        // Counted before the state changes, so that a listener to the signal already sees the new
        // count.
        ++m_failures;
        _setReachable(false);
        return;
    }
}

void ServiceReachability::reset() {
    // Makes a probe still under way return without touching the flag or timer, which may by then
    // belong to a newer one.
    ++m_generation;
    m_probeTimer.stop();
    m_probeRunning = false;
    m_timings = {};
    m_reachable = true;
}

void ServiceReachability::_setReachable(bool reachable) {
    if (reachable == m_reachable)
        return;
    m_reachable = reachable;
    if (reachable) {
        m_probeTimer.stop();
        qCInfo(lcApi) << "Service reachable again";
    } else {
        qCWarning(lcApi) << "Service unreachable; probing";
        m_nextWait = m_timings.first;
        // A probe under way arms the timer itself when it ends; starting it here too could put two
        // probes out at once.
        if (!m_probeRunning)
            m_probeTimer.start(m_nextWait);
    }
    emit reachabilityChanged(reachable);
}

QCoro::Task<void> ServiceReachability::_runProbe() {
    if (m_reachable || !m_probe)
        co_return;
    QPointer<ServiceReachability> self(this);
    const quint64 generation = m_generation;
    m_probeRunning = true;
    QCoro::Task<void> probe = m_probe();
    co_await probe;
    // The object may be gone after the wait, so `self` is tested before a member is read.
    if (!self || generation != m_generation)
        co_return;
    m_probeRunning = false;
    // Another request may have found the service meanwhile; then nothing more goes out.
    if (m_reachable)
        co_return;
    // With the default timings the waits run 5, 10, 20, 30 and then stay at 30 seconds.
    m_nextWait = std::min(m_nextWait * 2, m_timings.longest);
    m_probeTimer.start(m_nextWait);
}

} // namespace kavex
