#include "qt_window_manager.h"

#include "core/logging/log_categories.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSurfaceFormat>
#include <QWindow>

namespace kavex::host {

QtWindowManager::QtWindowManager(QWindow &window)
    : m_window(window) {}

void QtWindowManager::ensureInitialized() {
    connect(&m_window, &QWindow::windowStateChanged, this, &QtWindowManager::onStateChanged,
            Qt::UniqueConnection);
}

void QtWindowManager::waitUntilReadyToShow(const WindowOptions &options) {
    if (m_window.windowStates() &
        (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized))
        m_window.setWindowStates(Qt::WindowNoState);

    Qt::WindowFlags flags = Qt::Window;
    if (options.titleBarHidden)
        flags |= Qt::FramelessWindowHint;
    if (options.skipTaskbar)
        flags |= Qt::Tool;
    m_window.setFlags(flags);
    m_window.setTitle(options.title);
    m_window.setMinimumSize(options.minimumSize);

    if (options.transparentBackground && QGuiApplication::platformName() != u"offscreen") {
        QSurfaceFormat format = m_window.format();
        format.setAlphaBufferSize(8);
        m_window.setFormat(format);
    }

    QRect geometry(QPoint(0, 0), options.size);
    if (options.centre) {
        if (QScreen *screen =
                m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen())
            geometry.moveCenter(screen->availableGeometry().center());
    }
    m_window.setGeometry(geometry);
}

void QtWindowManager::show() {
    m_window.show();
}

void QtWindowManager::focus() {
    m_window.raise();
    m_window.requestActivate();
}

void QtWindowManager::minimize() {
    m_window.showMinimized();
}

void QtWindowManager::maximize() {
    m_window.showMaximized();
}

void QtWindowManager::unmaximize() {
    m_window.showNormal();
}

bool QtWindowManager::isMaximized() const {
    return m_window.windowStates().testFlag(Qt::WindowMaximized);
}

void QtWindowManager::close() {
    m_window.close();
}

void QtWindowManager::startDragging() {
    if (!m_window.startSystemMove())
        qCDebug(lcPlatform) << "The window system refused a window move";
}

void QtWindowManager::startResizing(int edges) {
    if (!m_window.startSystemResize(Qt::Edges(edges)))
        qCDebug(lcPlatform) << "The window system refused a window resize";
}

void QtWindowManager::setFullScreen(bool fullScreen) {
    if (fullScreen == isFullScreen())
        return;
    if (fullScreen) {
        m_restoreMaximized = isMaximized();
        m_window.showFullScreen();
    } else if (m_restoreMaximized) {
        m_window.showMaximized();
    } else {
        m_window.showNormal();
    }
}

bool QtWindowManager::isFullScreen() const {
    return m_window.windowStates().testFlag(Qt::WindowFullScreen);
}

void QtWindowManager::onStateChanged(Qt::WindowStates state) {
    const bool maximizedNow = state.testFlag(Qt::WindowMaximized);
    if (maximizedNow == m_wasMaximized)
        return;
    m_wasMaximized = maximizedNow;
    if (maximizedNow)
        emit maximized();
    else
        emit unmaximized();
}

} // namespace kavex::host
