#pragma once

#include "platform/pip_channel.h"

#include <QCoroSignal>
#include <QObject>
#include <QStringList>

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

    QCoro::Task<std::optional<QVariant>> invokeMethod(QString method, QVariantMap args) override {
        calls << method;
        arguments << args;
        if (holdAnswers) {
            auto released = qCoro(this, &FakePipChannel::released);
            co_await released;
        }
        co_return answer;
    }

    void release() { emit released(); }
    /// A call from the native side, as the host makes it.
    void report(const QString &method, const QVariant &argument) { callApp(method, argument); }

signals:
    void released();
};

} // namespace kavex::test
