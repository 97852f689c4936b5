/*
 * Opens a page by checking that its QML file is in the resources, finding the page stack of the
 * context's engine, and pushing the page there.
 */
#include "presentation/navigation/page_opener.h"

#include "core/logging/log_categories.h"
#include "presentation/navigation/page_stack.h"

#include <QFile>

namespace kavex {

StackPageOpener::StackPageOpener(QObject *context)
    : m_context(context) {}

bool StackPageOpener::pageExists(const QString &path) {
    // QFile names resources with a leading colon where the URL has the qrc scheme, so
    // "qrc:/qt/..." is looked up as ":/qt/...".
    return QFile::exists(QLatin1Char(':') + PageStack::pageUrl(path).path());
}

QCoro::Task<std::optional<QVariant>> StackPageOpener::open(QString path, QVariantMap properties) {
    if (!pageExists(path)) {
        qCInfo(lcUi) << "Page not available in this build:" << path;
        co_return std::nullopt;
    }
    PageStack *stack = m_context ? PageStack::of(m_context) : nullptr;
    if (!stack) {
        qCWarning(lcUi) << "No page stack to open" << path;
        co_return std::nullopt;
    }
    // Nothing of `this` is touched after the wait: the opener may be gone by then.
    QCoro::Task<QVariant> closed = stack->push(PageStack::pageUrl(path), std::move(properties));
    const QVariant value = co_await closed;
    // A null closing value still fills the optional, which keeps it distinct from the nullopt
    // returns above.
    const std::optional<QVariant> result = value;
    co_return result;
}

} // namespace kavex
