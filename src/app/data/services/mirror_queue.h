#pragma once

#include <QCoroTask>
#include <QObject>
#include <deque>
#include <functional>

namespace kavex {

/// Sends a store's mirroring requests to the service one after another, in the order the
/// changes were made, and lets a sync wait until they have all been answered.
///
/// Without it a removal could reach the service after the sync that follows it had already
/// fetched the old list (which the sync then writes back), or a save sent earlier could arrive
/// after a later removal and bring the entry back on the service.
class MirrorQueue : public QObject {
    Q_OBJECT

public:
    using Send = std::function<QCoro::Task<bool>()>;

    explicit MirrorQueue(QObject *parent = nullptr);

    /// Queues a request; it starts once every earlier one has been answered. Its answer is
    /// ignored, as a mirror's always is.
    void push(Send send);
    /// Resumes once nothing is queued or under way.
    QCoro::Task<void> whenIdle();
    bool isIdle() const { return !m_running; }
    /// Forgets what is queued and stops waiting for the request under way (the store was given
    /// another service client; the old one may never answer).
    void reset();

signals:
    void idle();

private:
    QCoro::Task<void> _run();

    std::deque<Send> m_queue;
    bool m_running = false;
    quint64 m_generation = 0;
};

} // namespace kavex
