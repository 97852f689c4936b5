#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kavex {

/// How the main window is prepared before it is first shown.
struct WindowOptions {
    QString title;
    QSize size;
    QSize minimumSize;
    bool centre = true;
    bool titleBarHidden = true;
    bool transparentBackground = true;
    bool skipTaskbar = false;
};

/// The native window as the app drives it: our own title bar calls these, the player asks for
/// full screen. Implementations live with the host; tests use a fake.
class WindowManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the host")

public:
    using QObject::QObject;

    virtual void ensureInitialized() = 0;
    /// Leaves full screen / maximized / minimized, applies the options. Returns once the window
    /// can be shown.
    virtual void waitUntilReadyToShow(const WindowOptions &options) = 0;

    Q_INVOKABLE virtual void show() = 0;
    Q_INVOKABLE virtual void focus() = 0;
    Q_INVOKABLE virtual void minimize() = 0;
    Q_INVOKABLE virtual void maximize() = 0;
    Q_INVOKABLE virtual void unmaximize() = 0;
    Q_INVOKABLE virtual bool isMaximized() const = 0;
    Q_INVOKABLE virtual void close() = 0;
    /// Starts a drag of the window by the pointer that is down now.
    Q_INVOKABLE virtual void startDragging() = 0;
    /// Starts a resize from the given edges (Qt::Edges as an int) by the pointer that is down.
    Q_INVOKABLE virtual void startResizing(int edges) = 0;
    Q_INVOKABLE virtual void setFullScreen(bool fullScreen) = 0;
    Q_INVOKABLE virtual bool isFullScreen() const = 0;

signals:
    /// The window became maximized / left the maximized state, whoever caused it.
    void maximized();
    void unmaximized();
};

} // namespace kavex
