// The host's answer to the app's picture-in-picture calls.
#include "window_pip_channel.h"

#include "core/logging/log_categories.h"

namespace kavex::host {

namespace {

/// A positive integer argument, or 0 when it is missing or anything else.
int positiveInt(const QVariantMap &args, const QString &key) {
    const QVariant value = args.value(key);
    bool ok = false;
    // Read as 64 bits so the range check comes before the narrowing to int: 100000 passes, 100001
    // gives 0. A missing key yields an invalid QVariant, which leaves ok false.
    const qlonglong n = value.toLongLong(&ok);
    return ok && n > 0 && n <= 100000 ? int(n) : 0;
}

} // namespace

WindowPipChannel::WindowPipChannel(QWindow &window)
    : m_pip(window) {
    // With m_pip as context too, the connection ends when that member is destroyed, so the
    // captured this is not used afterwards.
    QObject::connect(&m_pip, &PipWindow::leftByDesktop, &m_pip,
                     [this] { callApp(QStringLiteral("onPipModeChanged"), false); });
}

QCoro::Task<std::optional<QVariant>> WindowPipChannel::invokeMethod(QString method,
                                                                    QVariantMap args) {
    // Nothing is awaited here, so the answer is ready once the call returns.
    co_return handle(method, args);
}

std::optional<QVariant> WindowPipChannel::handle(const QString &method, const QVariantMap &args) {
    if (method == u"enterPip") {
        const int width = positiveInt(args, QStringLiteral("width"));
        const int height = positiveInt(args, QStringLiteral("height"));
        // One bad side is enough: width 1280 without a height answers false before m_pip is
        // touched.
        if (!width || !height) {
            qCInfo(lcPlatform) << "PiP: enterPip without a picture size";
            return QVariant(false);
        }
        return QVariant(m_pip.enter(QSize(width, height)));
    }
    if (method == u"exitPip")
        return QVariant(m_pip.exit());
    return std::nullopt;
}

} // namespace kavex::host
