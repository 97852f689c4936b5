#pragma once

// How this project awaits.
//
// Every co_await awaits a named local, never a temporary:
//
//     auto request = api.getProfiles();
//     const QList<AccountProfile> profiles = co_await request;
//
// and `co_return co_await f(x);` is written `auto task = f(x); co_return co_await task;`.
//
// g++ 12 destroys the temporaries of a co_await full-expression twice: the task a call returns
// (QCoro moves an awaited temporary task into a second temporary before awaiting it), a lambda
// and its captures, an argument passed by value. The second destruction frees memory already
// freed or leaves the awaiting coroutine never resumed. A named QCoro::Task is awaited in place
// and still hands its result over by move, so naming costs nothing; and since a QCoro::Task starts
// running when it is called, naming it first does not change when the work starts. Awaiters
// written by hand are built as named locals too, then awaited.
//
// g++ 12 does not await such a named awaiter itself but a copy of it, made before suspending
// (QCoro's promise hands the awaiter back by reference, and g++ 12 copies what it gets). A
// hand-made awaiter is therefore copyable, keeps its state in its own members, and registers
// `this` only from await_suspend(), which runs on the copy that is awaited.

#include <QCoreApplication>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <coroutine>
#include <memory>

namespace kavex {

/// Resumes one suspended coroutine from the event loop, exactly once: the one way every awaiter
/// written by hand here resumes. The awaiter keeps a QueuedResume as a member, hands it the
/// coroutine in await_suspend() and wakes it once its answer is stored. The coroutine then
/// resumes later from the event loop, never inside the code that woke it (a signal emission, a
/// destructor, a library's callback); wakes after the first change nothing.
///
/// watch() ties the wait to an object: when that object is destroyed before an answer came, the
/// coroutine wakes with whatever "no answer" the awaiter started with, instead of waiting for
/// ever or being resumed by something that is gone. wakeAfter() bounds the wait the same way.
///
/// A copy starts unarmed: the copy g++ 12 makes of an awaiter (see above) is taken before
/// await_suspend(), and only the awaited copy waits. UI thread only.
class QueuedResume {
public:
    QueuedResume() = default;
    QueuedResume(const QueuedResume &other) { Q_ASSERT(!other.isArmed()); }
    QueuedResume &operator=(const QueuedResume &other) {
        Q_ASSERT(!isArmed() && !other.isArmed());
        return *this;
    }
    ~QueuedResume() { forgetWatches(); }

    /// The coroutine to resume; called from await_suspend().
    void suspend(std::coroutine_handle<> handle) {
        m_handle = handle;
        if (m_woken)
            post();
    }

    /// Posts the resumption to the event loop, the first time only.
    void wake() {
        if (m_woken)
            return;
        m_woken = true;
        forgetWatches();
        if (m_handle)
            post();
    }

    bool isWoken() const { return m_woken; }

    /// Wakes when `sender` emits `signal`, after `answer` has taken the signal's arguments.
    template<typename Sender, typename Signal, typename Answer>
    void wakeOn(const Sender *sender, Signal signal, Answer answer) {
        m_watches.append(QObject::connect(
            sender, signal, [this, answer = std::move(answer)](const auto &...arguments) {
                answer(arguments...);
                wake();
            }));
    }

    /// Wakes when `sender` emits `signal`, whatever it carries.
    template<typename Sender, typename Signal>
    void wakeOn(const Sender *sender, Signal signal) {
        wakeOn(sender, signal, [](const auto &...) {});
    }

    /// Wakes, with no answer, when `object` is destroyed.
    void watch(const QObject *object) { wakeOn(object, &QObject::destroyed); }

    /// Wakes, with no answer, once `limit` has passed.
    void wakeAfter(std::chrono::milliseconds limit) {
        m_deadline = std::make_unique<QTimer>();
        m_deadline->setSingleShot(true);
        wakeOn(m_deadline.get(), &QTimer::timeout);
        m_deadline->start(limit);
    }

private:
    bool isArmed() const { return m_handle || m_woken || !m_watches.isEmpty(); }

    void post() {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [handle = m_handle] { handle.resume(); },
            Qt::QueuedConnection);
    }

    // The deadline timer is only stopped here: this may run inside its own signal.
    void forgetWatches() {
        for (const QMetaObject::Connection &watch : std::as_const(m_watches))
            QObject::disconnect(watch);
        m_watches.clear();
        if (m_deadline)
            m_deadline->stop();
    }

    std::coroutine_handle<> m_handle;
    bool m_woken = false;
    QList<QMetaObject::Connection> m_watches;
    std::unique_ptr<QTimer> m_deadline;
};

} // namespace kavex
