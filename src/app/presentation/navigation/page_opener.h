#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace kavex {

/// Opens one page of the app above the current one and resumes with the value it closes with.
/// Screens reach their pages through this, so tests can stand in for the page stack.
class PageOpener {
public:
    virtual ~PageOpener() = default;

    /// `path` is a page of the Kavex module ("screens/detail/DetailScreen.qml"). Resumes with
    /// the value the page closed with (null for none), or at once with nullopt when the page
    /// could not be opened.
    virtual QCoro::Task<std::optional<QVariant>> open(QString path, QVariantMap properties) = 0;
};

/// Opens pages on the page stack of the engine that runs `context`'s QML. A page the module
/// does not hold (yet) is not pushed: one log line says so and the call resumes with null.
class StackPageOpener final : public PageOpener {
public:
    explicit StackPageOpener(QObject *context);

    QCoro::Task<std::optional<QVariant>> open(QString path, QVariantMap properties) override;

    /// Whether the module holds this page.
    static bool pageExists(const QString &path);

private:
    QPointer<QObject> m_context;
};

} // namespace kavex
