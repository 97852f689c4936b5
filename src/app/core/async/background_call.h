#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>
#include <coroutine>
#include <functional>
#include <optional>
#include <utility>

namespace kavex {

/// Awaitable that runs `work` on `pool` and resumes the awaiting coroutine on the application's
/// main (UI) thread with its result. The resumption always goes through the event loop, never
/// inline, so the results of a single-thread pool come back in the order the work was started.
/// `work` must not touch UI-thread state: give it values.
template<typename T>
class BackgroundCall {
public:
    BackgroundCall(QThreadPool *pool, std::function<T()> work)
        : m_pool(pool)
        , m_work(std::move(work)) {}

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> awaiting) {
        // The awaiter lives in the suspended coroutine's frame until it is resumed, so the worker
        // may write the result straight into it.
        std::optional<T> *result = &m_result;
        m_pool->start([work = std::move(m_work), result, awaiting] {
            result->emplace(work());
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [awaiting] { awaiting.resume(); },
                Qt::QueuedConnection);
        });
    }

    T await_resume() { return std::move(*m_result); }

private:
    QThreadPool *m_pool;
    std::function<T()> m_work;
    std::optional<T> m_result;
};

template<typename Work>
auto runInBackground(QThreadPool *pool, Work &&work) {
    using Result = std::invoke_result_t<Work>;
    return BackgroundCall<Result>(pool, std::function<Result()>(std::forward<Work>(work)));
}

} // namespace kavex
