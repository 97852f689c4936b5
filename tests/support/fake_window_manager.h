#pragma once

#include "platform/window_manager.h"

#include <QStringList>

namespace kavex::test {

/// Records what the app asked of the window and lets a test play window events.
class FakeWindowManager final : public WindowManager {
    Q_OBJECT

public:
    using WindowManager::WindowManager;

    void ensureInitialized() override { calls << QStringLiteral("ensureInitialized"); }
    void waitUntilReadyToShow(const WindowOptions &o) override {
        options = o;
        calls << QStringLiteral("waitUntilReadyToShow");
    }
    void show() override { calls << QStringLiteral("show"); }
    void focus() override { calls << QStringLiteral("focus"); }
    void minimize() override { calls << QStringLiteral("minimize"); }
    void maximize() override {
        calls << QStringLiteral("maximize");
        setMaximizedFromOutside(true);
    }
    void unmaximize() override {
        calls << QStringLiteral("unmaximize");
        setMaximizedFromOutside(false);
    }
    bool isMaximized() const override { return m_maximized; }
    void close() override { calls << QStringLiteral("close"); }
    void startDragging() override { calls << QStringLiteral("startDragging"); }
    void startResizing(int edges) override {
        calls << QStringLiteral("startResizing:%1").arg(edges);
    }
    void setFullScreen(bool on) override { m_fullScreen = on; }
    bool isFullScreen() const override { return m_fullScreen; }

    /// The window changed state without the app asking (a shortcut, the desktop).
    Q_INVOKABLE void setMaximizedFromOutside(bool value) {
        if (m_maximized == value)
            return;
        m_maximized = value;
        value ? emit maximized() : emit unmaximized();
    }
    Q_INVOKABLE QStringList takeCalls() { return std::exchange(calls, {}); }

    QStringList calls;
    WindowOptions options;

private:
    bool m_maximized = false;
    bool m_fullScreen = false;
};

} // namespace kavex::test
