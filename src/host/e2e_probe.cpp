#include "e2e_probe.h"

#include "core/logging/log_categories.h"
#include "presentation/navigation/find_item.h"
#include "presentation/navigation/page_stack.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMouseEvent>
#include <QPixmap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

namespace kavex::host {

namespace {

void sendMouse(QQuickWindow &window, QEvent::Type type, QPointF pos, Qt::MouseButtons buttons) {
    QMouseEvent event(type, pos, window.mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QGuiApplication::sendEvent(&window, &event);
}

QJsonObject sceneRect(const QQuickItem *item) {
    const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return {{QStringLiteral("x"), r.x()},
            {QStringLiteral("y"), r.y()},
            {QStringLiteral("width"), r.width()},
            {QStringLiteral("height"), r.height()}};
}

// The QML type of an item without the engine's suffix ("AppleTvCard_QMLTYPE_12").
QString typeName(const QObject *object) {
    const QString name = QString::fromLatin1(object->metaObject()->className());
    const qsizetype cut = name.indexOf(QLatin1String("_QMLTYPE_"));
    return cut < 0 ? name : name.left(cut);
}

// The shown focus rings (FocusRing.qml names each "focusRing") under `item`.
void collectRings(const QQuickItem *item, QJsonArray &rings) {
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    if (item->objectName() == u"focusRing") {
        rings.append(sceneRect(item));
        return;
    }
    const auto children = item->childItems();
    for (const QQuickItem *child : children)
        collectRings(child, rings);
}

} // namespace

// What holds the keyboard: the active focus item (its objectName, QML type, an identity that
// stays the same while the item lives, its place, the requested properties), the objectNames of
// the items above it, and every focus ring drawn.
void E2eProbe::describeFocus(const QJsonObject &request, QJsonObject &answer) {
    QQuickItem *item = m_window.activeFocusItem();
    answer.insert(QStringLiteral("found"), item != nullptr);
    if (item) {
        answer.insert(QStringLiteral("objectName"), item->objectName());
        answer.insert(QStringLiteral("type"), typeName(item));
        answer.insert(QStringLiteral("id"), QString::number(reinterpret_cast<quintptr>(item), 16));
        answer.insert(QStringLiteral("rect"), sceneRect(item));
        QJsonArray ancestors;
        for (const QQuickItem *p = item->parentItem(); p; p = p->parentItem()) {
            if (!p->objectName().isEmpty())
                ancestors.append(p->objectName());
        }
        answer.insert(QStringLiteral("ancestors"), ancestors);
        QJsonObject values;
        const QJsonArray properties = request.value(QStringLiteral("properties")).toArray();
        for (const QJsonValue &property : properties) {
            const QString name = property.toString();
            values.insert(name, QJsonValue::fromVariant(item->property(name.toUtf8())));
        }
        answer.insert(QStringLiteral("values"), values);
    }
    QJsonArray rings;
    collectRings(m_window.contentItem(), rings);
    answer.insert(QStringLiteral("rings"), rings);
}

std::unique_ptr<E2eProbe> E2eProbe::startIfRequested(const QProcessEnvironment &env,
                                                     QQuickWindow &window) {
    const QString path = env.value(QStringLiteral("KAVEX_E2E_PROBE"));
    if (path.isEmpty())
        return nullptr;
    auto *server = new QLocalServer;
    server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(path);
    if (!server->listen(path)) {
        qCWarning(lcPlatform) << "Test probe could not listen on" << path;
        delete server;
        return nullptr;
    }
    return std::unique_ptr<E2eProbe>(new E2eProbe(window, server));
}

E2eProbe::E2eProbe(QQuickWindow &window, QLocalServer *server)
    : m_window(window)
    , m_server(server) {
    m_server->setParent(this);
    connect(m_server, &QLocalServer::newConnection, this, &E2eProbe::onConnection);
    connect(&m_window, &QQuickWindow::frameSwapped, this, [this] { ++m_framesSwapped; });
}

E2eProbe::~E2eProbe() = default;

void E2eProbe::onConnection() {
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void E2eProbe::onReadyRead(QLocalSocket *socket) {
    while (socket->canReadLine()) {
        const QByteArray answer = handle(socket->readLine().trimmed());
        socket->write(answer + '\n');
        socket->flush();
    }
}

QByteArray E2eProbe::handle(const QByteArray &line) {
    const QJsonObject request = QJsonDocument::fromJson(line).object();
    const QString cmd = request.value(QStringLiteral("cmd")).toString();
    QJsonObject answer{{QStringLiteral("ok"), true}};

    if (cmd == u"window") {
        const QRect g = m_window.geometry();
        answer.insert(QStringLiteral("title"), m_window.title());
        answer.insert(QStringLiteral("x"), g.x());
        answer.insert(QStringLiteral("y"), g.y());
        answer.insert(QStringLiteral("width"), g.width());
        answer.insert(QStringLiteral("height"), g.height());
        answer.insert(QStringLiteral("minWidth"), m_window.minimumWidth());
        answer.insert(QStringLiteral("minHeight"), m_window.minimumHeight());
        answer.insert(QStringLiteral("visible"), m_window.isVisible());
        answer.insert(QStringLiteral("exposed"), m_window.isExposed());
        answer.insert(QStringLiteral("frameless"),
                      m_window.flags().testFlag(Qt::FramelessWindowHint));
        answer.insert(QStringLiteral("onTop"), m_window.flags().testFlag(Qt::WindowStaysOnTopHint));
        answer.insert(QStringLiteral("states"), int(m_window.windowStates()));
        if (const QScreen *screen = m_window.screen()) {
            const QRect a = screen->availableGeometry();
            answer.insert(QStringLiteral("screen"),
                          QJsonObject{{QStringLiteral("x"), a.x()},
                                      {QStringLiteral("y"), a.y()},
                                      {QStringLiteral("width"), a.width()},
                                      {QStringLiteral("height"), a.height()}});
        }
        answer.insert(QStringLiteral("graphicsApi"),
                      int(m_window.rendererInterface()->graphicsApi()));
    } else if (cmd == u"find") {
        QQuickItem *item =
            findItem(m_window.contentItem(), request.value(QStringLiteral("objectName")).toString(),
                     ItemVisibility::VisibleOnly);
        answer.insert(QStringLiteral("found"), item != nullptr);
        if (item) {
            const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            answer.insert(QStringLiteral("x"), r.x());
            answer.insert(QStringLiteral("y"), r.y());
            answer.insert(QStringLiteral("width"), r.width());
            answer.insert(QStringLiteral("height"), r.height());
            const QString property = request.value(QStringLiteral("property")).toString();
            if (!property.isEmpty())
                answer.insert(QStringLiteral("value"),
                              QJsonValue::fromVariant(item->property(property.toUtf8())));
        }
    } else if (cmd == u"focus") {
        describeFocus(request, answer);
    } else if (cmd == u"grab") {
        const QImage image = m_window.grabWindow();
        const bool saved = image.save(request.value(QStringLiteral("path")).toString());
        answer.insert(QStringLiteral("ok"), saved);
        answer.insert(QStringLiteral("width"), image.width());
        answer.insert(QStringLiteral("height"), image.height());
    } else if (cmd == u"grabScreen") {
        // The whole screen, to see where the window is among others.
        const QPixmap shot = m_window.screen() ? m_window.screen()->grabWindow(0) : QPixmap();
        answer.insert(QStringLiteral("ok"),
                      !shot.isNull() &&
                          shot.save(request.value(QStringLiteral("path")).toString()));
    } else if (cmd == u"move") {
        sendMouse(m_window, QEvent::MouseMove,
                  QPointF(request.value(QStringLiteral("x")).toDouble(),
                          request.value(QStringLiteral("y")).toDouble()),
                  Qt::NoButton);
    } else if (cmd == u"click" || cmd == u"doubleclick") {
        const QPointF pos(request.value(QStringLiteral("x")).toDouble(),
                          request.value(QStringLiteral("y")).toDouble());
        const int clicks = cmd == u"click" ? 1 : 2;
        sendMouse(m_window, QEvent::MouseMove, pos, Qt::NoButton);
        for (int i = 0; i < clicks; ++i) {
            sendMouse(m_window, QEvent::MouseButtonPress, pos, Qt::LeftButton);
            if (i == 1)
                sendMouse(m_window, QEvent::MouseButtonDblClick, pos, Qt::LeftButton);
            sendMouse(m_window, QEvent::MouseButtonRelease, pos, Qt::NoButton);
        }
    } else if (cmd == u"key") {
        const int key = request.value(QStringLiteral("key")).toInt();
        const QString text = request.value(QStringLiteral("text")).toString();
        const auto modifiers =
            Qt::KeyboardModifiers(request.value(QStringLiteral("modifiers")).toInt());
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QGuiApplication::sendEvent(&m_window, &press);
        QGuiApplication::sendEvent(&m_window, &release);
    } else if (cmd == u"openPage") {
        // A page of the app opened directly, e.g. {"page": "screens/auth/LoginScreen.qml"}.
        PageStack *stack = nullptr;
        const auto roots = m_window.contentItem()->childItems();
        for (QQuickItem *root : roots) {
            if ((stack = PageStack::of(root)))
                break;
        }
        answer.insert(QStringLiteral("ok"), stack != nullptr);
        if (stack)
            stack->open(PageStack::pageUrl(request.value(QStringLiteral("page")).toString()));
    } else if (cmd == u"resize") {
        m_window.resize(request.value(QStringLiteral("width")).toInt(),
                        request.value(QStringLiteral("height")).toInt());
    } else if (cmd == u"frames") {
        answer.insert(QStringLiteral("swapped"), double(m_framesSwapped));
    } else if (cmd == u"close") {
        m_window.close();
    } else {
        answer.insert(QStringLiteral("ok"), false);
        answer.insert(QStringLiteral("error"), QStringLiteral("unknown command"));
    }
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

} // namespace kavex::host
