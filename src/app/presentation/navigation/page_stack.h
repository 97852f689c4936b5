#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>
class QQmlEngine;

namespace kavex {

/// The page stack of the window. A page opened with push() is shown above the current one and
/// the opener's coroutine resumes with the page's result when it closes (the sign-in page
/// returns the signed-in user, the profile picker the chosen profile, other pages nothing).
/// Closing a page gives the keyboard's focus back to the item that held it when the page opened.
/// QML reaches it as the singleton `PageStack` of its engine; KavexApp attaches its StackView.
class PageStack : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)

public:
    explicit PageStack(QObject *parent = nullptr);
    ~PageStack() override;

    /// The page stack of the engine that runs `object`'s QML, or null.
    static PageStack *of(const QObject *object);
    /// URL of a page of the Kavex module, e.g. "screens/detail/DetailScreen.qml".
    static QUrl pageUrl(const QString &relativePath);

    Q_INVOKABLE void attach(QQuickItem *stackView);
    int depth() const;

    /// Opens `page` with `properties`; resumes with the value it closes with (null when it is
    /// dismissed without a result or the stack goes away).
    QCoro::Task<QVariant> push(QUrl page, QVariantMap properties = {});
    /// Opens a page without waiting for it.
    Q_INVOKABLE void open(const QUrl &page, const QVariantMap &properties = {});
    /// Closes the top page (never the first) and hands `result` to whoever opened it.
    Q_INVOKABLE void close(const QVariant &result = {});

signals:
    void depthChanged();

private:
    struct Entry;
    QPointer<QQuickItem> m_stackView;
    std::vector<std::unique_ptr<Entry>> m_entries;
};

} // namespace kavex
