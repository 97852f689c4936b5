#include "presentation/components/effects/same_frame_grab.h"

#include <QQuickWindow>
#include <QSGTexture>
#include <QSGTextureProvider>

namespace kavex {

SameFrameGrab::SameFrameGrab(QObject *parent)
    : QObject(parent) {}

void SameFrameGrab::setGrab(QQuickItem *grab) {
    if (grab == m_grab)
        return;
    QObject::disconnect(m_windowChange);
    m_grab = grab;
    if (grab) {
        m_windowChange =
            connect(grab, &QQuickItem::windowChanged, this, &SameFrameGrab::followWindow);
    }
    followWindow(grab ? grab->window() : nullptr);
    emit grabChanged();
}

void SameFrameGrab::followWindow(QQuickWindow *window) {
    if (window == m_window)
        return;
    QObject::disconnect(m_synchronized);
    m_window = window;
    if (window) {
        m_synchronized = connect(window, &QQuickWindow::afterSynchronizing, this,
                                 &SameFrameGrab::dropFrameRequests, Qt::DirectConnection);
    }
}

void SameFrameGrab::dropFrameRequests() {
    QQuickItem *grab = m_grab.data();
    // A grab without a source has no texture yet, and asking for its provider would make one.
    if (!grab || !grab->isTextureProvider() || !grab->property("sourceItem").value<QQuickItem *>())
        return;
    QSGTexture *texture = grab->textureProvider()->texture();
    if (!texture || texture == m_quietTexture)
        return;
    m_quietTexture = texture;
    // A source that is itself a picture is shown through its own texture, which asks for nothing.
    if (texture->metaObject()->indexOfSignal("updateRequested()") < 0)
        return;
    // Only the request to the item goes; the provider's own notice to the shaders that read the
    // texture stays connected.
    QObject::disconnect(texture, SIGNAL(updateRequested()), grab, nullptr);
}

} // namespace kavex
