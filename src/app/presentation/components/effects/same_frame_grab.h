#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;
class QSGTexture;

namespace kavex {

/// Keeps a live ShaderEffectSource (`grab`) from asking for frames of its own.
///
/// When what a live grab shows changes, Qt redraws the grab's texture within the frame that
/// made the change, and its texture also asks the item, through the event loop, for one more
/// frame. The window draws every change of the grab's source anyway, so that frame only draws
/// the same picture again; where the swap does not wait for the display (software OpenGL, a
/// virtual display) every animated frame under the grab is then followed by another, and a
/// slide under the frosted top bar draws twice its frames. This object drops that request once
/// per texture the grab is given (a new one after the scene graph is rebuilt).
///
///     ShaderEffectSource { id: behind; sourceItem: picture }
///     SameFrameGrab { grab: behind }
class SameFrameGrab : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *grab READ grab WRITE setGrab NOTIFY grabChanged)

public:
    explicit SameFrameGrab(QObject *parent = nullptr);

    QQuickItem *grab() const { return m_grab; }
    void setGrab(QQuickItem *grab);

signals:
    void grabChanged();

private:
    void followWindow(QQuickWindow *window);
    // On the render thread, after the sync: the GUI thread waits, so the item can be read.
    void dropFrameRequests();

    QPointer<QQuickItem> m_grab;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_windowChange;
    QMetaObject::Connection m_synchronized;
    // The texture whose request was dropped; touched only on the render thread.
    QPointer<QSGTexture> m_quietTexture;
};

} // namespace kavex
