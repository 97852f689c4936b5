#include "presentation/navigation/page_stack.h"

#include "core/async/awaiting.h"
#include "core/logging/log_categories.h"

#include <QJSValue>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <coroutine>

namespace kavex {

namespace {
// Emits the page's result once; the opener's coroutine waits on it.
class PageResult : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void closed(const QVariant &result);
};

// Waits for a page's result; a result object destroyed first (the stack went away) gives no
// result. Hand-made rather than QCoro's signal awaiting, which awaits a temporary inside the
// library (see core/async/awaiting.h).
struct PageClosed {
    PageResult *result;
    QVariant value;
    QueuedResume resume;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) {
        resume.suspend(waiting);
        resume.wakeOn(result, &PageResult::closed,
                      [this](const QVariant &closedWith) { value = closedWith; });
        resume.watch(result);
    }
    QVariant await_resume() { return value; }
};

// Calls one of StackView's JavaScript methods on `view`.
QJSValue callStackView(QQmlEngine &engine, QQuickItem *view, const char *method,
                       const QJSValueList &arguments) {
    const QJSValue object = engine.toScriptValue(view);
    return object.property(QLatin1String(method)).callWithInstance(object, arguments);
}
} // namespace

struct PageStack::Entry {
    QPointer<QQuickItem> item;
    // What held the keyboard when the page opened: the card, row or button that opened it. It
    // gets the focus back when the page closes, if it still exists (a page below that rebuilt
    // its lists meanwhile gives the focus to its own choice instead).
    QPointer<QQuickItem> opener;
    std::unique_ptr<PageResult> result = std::make_unique<PageResult>();
};

PageStack::PageStack(QObject *parent)
    : QObject(parent) {}

PageStack::~PageStack() {
    // Anyone still waiting on a page hears "no result" as the page's result object goes.
    m_entries.clear();
}

PageStack *PageStack::of(const QObject *object) {
    QQmlEngine *engine = qmlEngine(object);
    if (!engine)
        return nullptr;
    const int typeId = qmlTypeId("Kavex", 1, 0, "PageStack");
    return engine->singletonInstance<PageStack *>(typeId);
}

QUrl PageStack::pageUrl(const QString &relativePath) {
    return QUrl(QStringLiteral("qrc:/qt/qml/Kavex/presentation/") + relativePath);
}

void PageStack::attach(QQuickItem *stackView) {
    m_stackView = stackView;
    emit depthChanged();
}

int PageStack::depth() const {
    return m_stackView ? m_stackView->property("depth").toInt() : 0;
}

QCoro::Task<QVariant> PageStack::push(QUrl page, QVariantMap properties) {
    if (!m_stackView) {
        qCWarning(lcUi) << "No page stack attached; cannot open" << page;
        co_return QVariant();
    }
    // StackView's push and pop take their arguments the JavaScript way, so they are called
    // through the engine rather than as meta-methods.
    QQmlEngine *engine = qmlEngine(m_stackView);
    QQuickItem *pageItem = nullptr;
    QPointer<QQuickItem> opener =
        m_stackView->window() ? m_stackView->window()->activeFocusItem() : nullptr;
    if (engine) {
        const QJSValue pushed = callStackView(
            *engine, m_stackView, "push",
            {engine->toScriptValue(page.toString()), engine->toScriptValue(properties)});
        pageItem = qobject_cast<QQuickItem *>(pushed.toQObject());
    }
    if (!pageItem) {
        qCWarning(lcUi) << "Could not open page" << page;
        co_return QVariant();
    }
    auto entry = std::make_unique<Entry>();
    entry->item = pageItem;
    entry->opener = opener;
    PageResult *result = entry->result.get();
    m_entries.push_back(std::move(entry));
    emit depthChanged();

    PageClosed closed{result};
    const QVariant value = co_await closed;
    co_return value;
}

void PageStack::open(const QUrl &page, const QVariantMap &properties) {
    [](PageStack *self, QUrl p, QVariantMap props) -> QCoro::Task<> {
        QCoro::Task<QVariant> closed = self->push(std::move(p), std::move(props));
        co_await closed;
    }(this, page, properties);
}

void PageStack::close(const QVariant &result) {
    if (!m_stackView || depth() <= 1)
        return;
    QQuickItem *top = m_stackView->property("currentItem").value<QQuickItem *>();
    if (QQmlEngine *engine = qmlEngine(m_stackView))
        callStackView(*engine, m_stackView, "pop", {});
    emit depthChanged();

    // Hand the result to the opener of the page that just closed.
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if ((*it)->item == top) {
            std::unique_ptr<Entry> entry = std::move(*it);
            m_entries.erase(it);
            if (entry->opener && entry->opener->isVisible())
                entry->opener->forceActiveFocus(Qt::OtherFocusReason);
            emit entry->result->closed(result);
            return;
        }
    }
}

} // namespace kavex

#include "page_stack.moc"
