#pragma once

#include "platform/window_manager.h"

class QWindow;

namespace kavex::host {

/// Drives the frameless main window: the app's title bar and the player call in here.
class QtWindowManager final : public WindowManager {
    Q_OBJECT

public:
    explicit QtWindowManager(QWindow &window);

    void ensureInitialized() override;
    void waitUntilReadyToShow(const WindowOptions &options) override;
    void show() override;
    void focus() override;
    void minimize() override;
    void maximize() override;
    void unmaximize() override;
    bool isMaximized() const override;
    void close() override;
    void startDragging() override;
    void startResizing(int edges) override;
    void setFullScreen(bool fullScreen) override;
    bool isFullScreen() const override;

private:
    void onStateChanged(Qt::WindowStates state);

    QWindow &m_window;
    bool m_wasMaximized = false;
    bool m_restoreMaximized = false; // state to return to when leaving full screen
};

} // namespace kavex::host
