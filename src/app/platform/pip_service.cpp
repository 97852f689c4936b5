// The app's side of the picture-in-picture channel.
#include "platform/pip_service.h"

#include "core/logging/log_categories.h"
#include "platform/pip_channel.h"

namespace kavex {

namespace {

/// Only a real yes counts: a missing handler, a failure or a null, number or text answer is no.
QCoro::Task<bool> invokeForYesNo(PipChannel *channel, QString method, QVariantMap args) {
    // A platform without a channel gets its no at once, with nothing logged.
    if (!channel)
        co_return false;
    QCoro::Task<std::optional<QVariant>> call = channel->invokeMethod(method, std::move(args));
    const std::optional<QVariant> answer = co_await call;
    if (!answer) {
        qCInfo(lcPlayer).noquote() << "PiP: the native side did not handle" << method;
        co_return false;
    }
    // The type is checked first because `toBool` converts: the number 1 or the text "yes" would
    // otherwise pass as true.
    co_return answer->typeId() == QMetaType::Bool && answer->toBool();
}

} // namespace

QCoro::Task<bool> PipService::enterPip(PipChannel *channel, int width, int height) {
    QCoro::Task<bool> call =
        invokeForYesNo(channel, QStringLiteral("enterPip"),
                       {{QStringLiteral("width"), width}, {QStringLiteral("height"), height}});
    const bool entered = co_await call;
    co_return entered;
}

QCoro::Task<bool> PipService::exitPip(PipChannel *channel) {
    QCoro::Task<bool> call = invokeForYesNo(channel, QStringLiteral("exitPip"), {});
    const bool left = co_await call;
    co_return left;
}

void PipService::setPipModeListener(PipChannel *channel, std::function<void(bool)> listener) {
    // Without a channel the listener is simply dropped, and no later call from the native side can
    // reach it.
    if (!channel)
        return;
    channel->setMethodCallHandler(
        [listener = std::move(listener)](const QString &method, const QVariant &argument) {
            // An empty listener still replaces the earlier handler, so passing one turns the
            // reports off.
            if (method != u"onPipModeChanged" || !listener)
                return;
            // Looser than the answers to `enterPip`: the argument is converted, so a number 1
            // counts as true here.
            listener(argument.isValid() && !argument.isNull() && argument.toBool());
        });
}

} // namespace kavex
