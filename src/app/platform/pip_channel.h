#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <optional>

namespace kavex {

/// The method channel "site.kavex.app/pip" towards the native side. A call answers a value, or
/// nullopt when no native handler exists for the method.
class PipChannel {
public:
    static constexpr const char *name = "site.kavex.app/pip";
    virtual ~PipChannel() = default;
    virtual QCoro::Task<std::optional<QVariant>> invokeMethod(QString method, QVariantMap args) = 0;
};

/// The channel with no handler behind it: every call answers "not implemented".
class UnhandledPipChannel final : public PipChannel {
public:
    QCoro::Task<std::optional<QVariant>> invokeMethod(QString, QVariantMap) override {
        co_return std::nullopt;
    }
};

} // namespace kavex
