#pragma once

#include "platform/wake_lock.h"

#include <QObject>

namespace kavex::host {

/// Keeps the screen on through org.freedesktop.ScreenSaver's Inhibit; does nothing, quietly,
/// when there is no session bus or no screen saver service.
class DBusWakeLock final
    : public QObject
    , public WakeLock {
    Q_OBJECT

public:
    void enable() override;
    void disable() override;
    bool isEnabled() const override { return m_enabled; }

private:
    static void release(quint32 cookie);

    bool m_enabled = false;
    quint32 m_cookie = 0;
    bool m_haveCookie = false;
    quint64 m_generation = 0; // answers for an older enable() are released at once
};

} // namespace kavex::host
