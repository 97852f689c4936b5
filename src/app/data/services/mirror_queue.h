#pragma once

#include "data/services/list_merge.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

namespace kavex {

/// The entries of one profile's list that a change sets or removes.
struct MirrorScope {
    QString profileId;
    QStringList keys;       // the entries' keys; empty keys name nothing
    bool wholeList = false; // every entry (a clear)
};

/// Sends a store's mirroring requests to the service one after another, in the order the
/// changes were made, and lets a sync wait until they have all been answered.
///
/// Without it a removal could reach the service after the sync that follows it had already
/// fetched the old list (which the sync then writes back), or a save sent earlier could arrive
/// after a later removal and bring the entry back on the service.
///
/// It also tells a sync which entries the service's list may show in an older state than the
/// device's: those changed after the list was fetched, and those whose latest mirror failed (the
/// service was out of reach or refused it) and that no later change has set since. Failed
/// mirrors are not sent again; the entry keeps its local state until a change to it reaches
/// the service. What it knows lasts for the run: one number per entry changed in it.
class MirrorQueue : public QObject {
    Q_OBJECT

public:
    using Send = std::function<QCoro::Task<bool>()>;

    explicit MirrorQueue(QObject *parent = nullptr);

    /// Queues a request for a change to `scope`; it starts once every earlier one has been
    /// answered.
    void push(MirrorScope scope, Send send);
    /// Resumes once nothing is queued or under way.
    QCoro::Task<void> whenIdle();
    bool isIdle() const { return !m_running; }
    /// Taken just before the service's list is fetched: every change up to it was answered.
    quint64 answeredMark() const { return m_answered; }
    /// The entries of `profileId` whose state on the device a list of the service fetched after
    /// `mark` was taken may not show.
    LocalChanges changesSince(const QString &profileId, quint64 mark) const;
    /// Forgets what is queued and known, and stops waiting for the request under way (the store
    /// was given another service client; the old one may never answer).
    void reset();

signals:
    void idle();

private:
    struct Change {
        MirrorScope scope;
        Send send;
        quint64 number = 0;
    };
    /// What one profile's changes did, by entry key.
    struct ProfileChanges {
        QHash<QString, quint64> lastChange; // the number of each entry's latest change
        quint64 lastWholeChange = 0;
        QSet<QString> failed; // entries whose latest answered change failed
        bool wholeFailed = false;
    };

    QCoro::Task<void> _run();
    void _recordAnswer(const Change &change, bool delivered);

    std::deque<Change> m_queue;
    bool m_running = false;
    quint64 m_generation = 0;
    quint64 m_pushed = 0;   // changes numbered so far
    quint64 m_answered = 0; // changes are answered in order: every one up to this was
    QHash<QString, ProfileChanges> m_profiles;
};

} // namespace kavex
