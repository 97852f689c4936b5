#pragma once

#include "platform/pip_channel.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <coroutine>
#include <utility>

namespace kavex::test {

/// The picture-in-picture channel with a scripted native side: records the app's calls, answers
/// them as told (at once, or when the test releases them) and plays the native side's reports.
class FakePipChannel final
    : public QObject
    , public PipChannel {
    Q_OBJECT

public:
    /// The answer to every call; nullopt plays a channel without a native handler.
    std::optional<QVariant> answer = QVariant(true);
    /// When set, calls wait for release() before answering.
    bool holdAnswers = false;

    QStringList calls;
    QList<QVariantMap> arguments;

    // A native side that goes away answers the calls still held: nothing. Left waiting, their
    // coroutines (and the player's above them) would stay suspended for good. They resume here,
    // not from the event loop, which may never run again once a test's fixture goes.
    ~FakePipChannel() override {
        answer = std::nullopt;
        release();
    }

    QCoro::Task<std::optional<QVariant>> invokeMethod(QString method, QVariantMap args) override {
        calls << method;
        arguments << args;
        if (holdAnswers) {
            HeldCall held{this};
            co_await held;
        }
        co_return answer;
    }

    /// Answers every held call, in the order they came.
    void release() {
        const QList<std::coroutine_handle<>> held = std::exchange(m_held, {});
        for (const std::coroutine_handle<> &call : held)
            call.resume();
    }
    /// A call from the native side, as the host makes it.
    void report(const QString &method, const QVariant &argument) { callApp(method, argument); }

private:
    struct HeldCall {
        FakePipChannel *channel;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> call) { channel->m_held.append(call); }
        void await_resume() const noexcept {}
    };

    QList<std::coroutine_handle<>> m_held;
};

} // namespace kavex::test
