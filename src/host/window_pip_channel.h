#pragma once

#include "pip_window.h"
#include "platform/pip_channel.h"

class QWindow;

namespace kavex::host {

/// The native side of the picture-in-picture channel: "enterPip" and "exitPip" drive the main
/// window through PipWindow, and the desktop taking the window out of its small state reaches
/// the app as "onPipModeChanged" false.
class WindowPipChannel final : public PipChannel {
public:
    explicit WindowPipChannel(QWindow &window);

    QCoro::Task<std::optional<QVariant>> invokeMethod(QString method, QVariantMap args) override;

    /// A method call from the app, answered at once; nullopt for a method this side lacks.
    std::optional<QVariant> handle(const QString &method, const QVariantMap &args);

private:
    PipWindow m_pip;
};

} // namespace kavex::host
