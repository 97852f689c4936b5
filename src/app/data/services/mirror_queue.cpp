/*
 * Runs a store's requests one at a time: a push numbers the change, notes it under its profile and
 * starts the loop if none is running; the loop sends, waits and records each answer. A sync
 * compares those numbers with a mark taken earlier to learn which entries keep their local state.
 * A reset starts a new generation, which the old loop notices once its request returns.
 */
#include "data/services/mirror_queue.h"

#include <QCoroSignal>

namespace kavex {

MirrorQueue::MirrorQueue(QObject *parent)
    : QObject(parent) {}

void MirrorQueue::push(MirrorScope scope, Send send) {
    const quint64 number = ++m_pushed;
    ProfileChanges &changes = m_profiles[scope.profileId];
    if (scope.wholeList)
        changes.lastWholeChange = number;
    for (const QString &key : std::as_const(scope.keys)) {
        if (!key.isEmpty())
            changes.lastChange.insert(key, number);
    }
    m_queue.push_back({std::move(scope), std::move(send), number});
    if (!m_running)
        _run();
}

QCoro::Task<void> MirrorQueue::whenIdle() {
    // A push made before this coroutine resumes may have started a new run, hence the second look.
    while (m_running) {
        auto finished = qCoro(this, &MirrorQueue::idle);
        co_await finished;
    }
}

LocalChanges MirrorQueue::changesSince(const QString &profileId, quint64 mark) const {
    const auto found = m_profiles.constFind(profileId);
    if (found == m_profiles.cend())
        return {};
    // With a mark of 4, a key last changed as number 6 is included; one last changed as number 3
    // only if its mirror failed.
    LocalChanges changes{found->failed, found->wholeFailed || found->lastWholeChange > mark};
    for (auto change = found->lastChange.cbegin(); change != found->lastChange.cend(); ++change) {
        if (change.value() > mark)
            changes.keys.insert(change.key());
    }
    return changes;
}

void MirrorQueue::reset() {
    m_queue.clear();
    m_profiles.clear();
    // Numbering goes on after a reset, so dropped changes count as answered and later ones lie
    // above every earlier mark.
    m_answered = m_pushed;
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
        const Change change = std::move(m_queue.front());
        m_queue.pop_front();
        QCoro::Task<bool> request = change.send();
        const bool delivered = co_await request;
        if (generation != m_generation)
            co_return; // reset meanwhile: a newer run owns the queue
        _recordAnswer(change, delivered);
    }
    m_running = false;
    emit idle();
}

// Answers come in push order, so the number is simply stored and a key's newest answer overrides
// its older ones.
void MirrorQueue::_recordAnswer(const Change &change, bool delivered) {
    m_answered = change.number;
    ProfileChanges &changes = m_profiles[change.scope.profileId];
    if (change.scope.wholeList) {
        // A clear that arrived leaves the service as empty as the device was then.
        changes.wholeFailed = !delivered;
        if (delivered)
            changes.failed.clear();
    }
    for (const QString &key : change.scope.keys) {
        if (delivered)
            changes.failed.remove(key);
        else if (!key.isEmpty())
            changes.failed.insert(key);
    }
}

} // namespace kavex
