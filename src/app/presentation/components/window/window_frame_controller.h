#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace kavex {

/// Whether the player fills the whole window (full screen or picture-in-picture), in which case
/// no title bar is drawn. One per process; the player is its only writer.
class WindowFrameController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isFullScreen READ isFullScreen NOTIFY isFullScreenChanged)

public:
    static WindowFrameController &instance();
    static WindowFrameController *create(QQmlEngine *, QJSEngine *);

    bool isFullScreen() const { return m_isFullScreen; }
    /// Observers hear of it only when the value changes.
    Q_INVOKABLE void setFullScreen(bool value);

signals:
    void isFullScreenChanged(bool isFullScreen);

private:
    WindowFrameController() = default;
    bool m_isFullScreen = false;
};

} // namespace kavex
