#pragma once

#include <QMetaObject>
#include <QObject>
#include <mutex>

namespace kavex {

/// Carries libmpv's callbacks, which arrive on threads of the engine, to a Qt object as queued
/// calls. The callbacks only post; they never call back into libmpv. The target clears itself in
/// its destructor, under the same lock the callbacks take, so a late callback finds no target
/// and does nothing. Held by shared pointer by everyone who registered it with libmpv until the
/// registration is removed.
class CallbackForwarder {
public:
    explicit CallbackForwarder(QObject *target, const char *slot)
        : m_target(target)
        , m_slot(slot) {}

    /// Any thread.
    void post() {
        const std::lock_guard lock(m_mutex);
        if (m_target)
            QMetaObject::invokeMethod(m_target, m_slot, Qt::QueuedConnection);
    }

    /// Target's thread, before the target goes away.
    void clearTarget() {
        const std::lock_guard lock(m_mutex);
        m_target = nullptr;
    }

    /// Signature libmpv wants for its wakeup and update callbacks.
    static void callback(void *forwarder) { static_cast<CallbackForwarder *>(forwarder)->post(); }

private:
    std::mutex m_mutex;
    QObject *m_target;
    const char *m_slot;
};

} // namespace kavex
