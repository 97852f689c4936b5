#include "data/services/mirror_queue.h"

#include <QCoroSignal>

namespace kavex {

MirrorQueue::MirrorQueue(QObject *parent)
    : QObject(parent) {}

void MirrorQueue::push(Send send) {
    m_queue.push_back(std::move(send));
    if (!m_running)
        _run();
}

QCoro::Task<void> MirrorQueue::whenIdle() {
    while (m_running) {
        auto finished = qCoro(this, &MirrorQueue::idle);
        co_await finished;
    }
}

void MirrorQueue::reset() {
    m_queue.clear();
    ++m_generation;
    if (m_running) {
        m_running = false;
        emit idle();
    }
}

QCoro::Task<void> MirrorQueue::_run() {
    m_running = true;
    const quint64 generation = m_generation;
    while (!m_queue.empty()) {
        // Kept in this frame while it runs: the request's coroutine may refer to its captures.
        const Send send = std::move(m_queue.front());
        m_queue.pop_front();
        QCoro::Task<bool> request = send();
        co_await request;
        if (generation != m_generation)
            co_return; // reset meanwhile: a newer run owns the queue
    }
    m_running = false;
    emit idle();
}

} // namespace kavex
