#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace kavex {

/// The method channel "site.kavex.app/pip" between the app and the native side, both ways.
///
/// The app calls the native side with invokeMethod(), which answers a value, or nullopt when no
/// native handler exists for the method or the call failed. The native side calls the app
/// through the one handler the app installed; a newer handler replaces the older one.
class PipChannel {
public:
    static constexpr const char *name = "site.kavex.app/pip";
    using MethodCallHandler = std::function<void(const QString &method, const QVariant &argument)>;

    virtual ~PipChannel() = default;
    virtual QCoro::Task<std::optional<QVariant>> invokeMethod(QString method, QVariantMap args) = 0;

    void setMethodCallHandler(MethodCallHandler handler) { m_handler = std::move(handler); }

protected:
    /// A call from the native side; dropped while the app has no handler.
    void callApp(const QString &method, const QVariant &argument) {
        if (m_handler)
            m_handler(method, argument);
    }

private:
    MethodCallHandler m_handler;
};

/// The channel with no handler behind it: every call answers "not implemented".
class UnhandledPipChannel final : public PipChannel {
public:
    QCoro::Task<std::optional<QVariant>> invokeMethod(QString, QVariantMap) override {
        co_return std::nullopt;
    }
};

} // namespace kavex
