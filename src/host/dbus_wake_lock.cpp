#include "dbus_wake_lock.h"

#include "core/logging/log_categories.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace kavex::host {

namespace {
QDBusMessage screenSaverCall(const QString &method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("/org/freedesktop/ScreenSaver"),
                                          QStringLiteral("org.freedesktop.ScreenSaver"), method);
}
} // namespace

void DBusWakeLock::enable() {
    if (m_enabled)
        return;
    m_enabled = true;
    const quint64 generation = ++m_generation;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
    call << QStringLiteral("KAVEX") << QStringLiteral("Reproduciendo vídeo");
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, generation](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                QDBusPendingReply<quint32> reply = *w;
                if (reply.isError()) {
                    qCDebug(lcPlatform)
                        << "Screen saver inhibit unavailable:" << reply.error().name();
                    return;
                }
                if (generation != m_generation || !m_enabled) {
                    release(reply.value()); // disabled while the answer was on its way
                    return;
                }
                m_cookie = reply.value();
                m_haveCookie = true;
            });
}

void DBusWakeLock::disable() {
    m_enabled = false;
    ++m_generation;
    if (!m_haveCookie)
        return;
    m_haveCookie = false;
    release(m_cookie);
}

void DBusWakeLock::release(quint32 cookie) {
    QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
    call << cookie;
    QDBusConnection::sessionBus().asyncCall(call);
}

} // namespace kavex::host
