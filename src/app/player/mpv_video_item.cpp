#include "player/mpv_video_item.h"

#include "core/logging/log_categories.h"
#include "player/callback_forwarder.h"
#include "player/mpv_core.h"
#include "player/mpv_player.h"
#include "player/mpv_video_node.h"

#include <QOpenGLContext>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace kavex {

MpvVideoItem::MpvVideoItem(QQuickItem *parent)
    : QQuickItem(parent)
    , m_ready(std::make_shared<CallbackForwarder>(this, "onRendererReady"))
    , m_update(std::make_shared<CallbackForwarder>(this, "onFrameReady")) {
    setFlag(ItemHasContents);
    connect(this, &QQuickItem::windowChanged, this, [](QQuickWindow *window) {
        if (window && window->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL)
            qCWarning(lcPlayer) << "The scene graph is not OpenGL: no video will be drawn";
    });
}

MpvVideoItem::~MpvVideoItem() {
    // The renderer may outlive this item for a frame; its callbacks must find no one.
    m_ready->clearTarget();
    m_update->clearTarget();
}

PlayerEngine *MpvVideoItem::player() const {
    return m_player;
}

void MpvVideoItem::setPlayer(PlayerEngine *player) {
    auto *mpv = qobject_cast<MpvPlayer *>(player);
    if (mpv == m_player)
        return;
    m_player = mpv;
    m_core = mpv ? mpv->core() : nullptr;
    // The new core gets its own render context; its player waits until that one is made.
    if (m_rendering) {
        m_rendering = false;
        emit renderingChanged();
    }
    if (mpv) {
        // A disposed player hands its core back at once; the renderer follows on its next sync.
        connect(mpv, &QObject::destroyed, this, [this] {
            m_core.reset();
            update();
        });
    }
    emit playerChanged();
    update();
}

QSGNode *MpvVideoItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) {
    auto *node = static_cast<MpvVideoNode *>(oldNode);
    if (!node) {
        if (window()->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL)
            return nullptr;
        node = new MpvVideoNode(m_ready, m_update);
    }
    node->synchronize(coreForRenderer(), size());
    // Made during the sync, while the GUI thread waits anyway, so that the player hears that it
    // may open its stream as soon as the sync ends, not once the whole frame is drawn: a page's
    // first frame takes a few hundred ms on software OpenGL. Drawing makes it otherwise.
    if (QOpenGLContext::currentContext() && node->makeContext()) {
        // libmpv leaves its own state behind; the frame starts from the one Qt expects.
        QQuickOpenGLUtils::resetOpenGLState();
    }
    // Draws again: a new frame, or the same one at a new size.
    node->markDirty(QSGNode::DirtyMaterial);
    return node;
}

void MpvVideoItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

std::shared_ptr<MpvCore> MpvVideoItem::coreForRenderer() const {
    // A disposed player no longer has a core.
    return m_player && m_player->core() ? m_core : nullptr;
}

void MpvVideoItem::onRendererReady() {
    m_rendering = true;
    emit renderingChanged();
    if (m_player)
        m_player->setSurfaceReady();
}

void MpvVideoItem::onFrameReady() {
    update();
}

} // namespace kavex
