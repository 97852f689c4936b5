#pragma once

#include "player/mpv_renderer.h"

#include <QMatrix4x4>
#include <QSGRenderNode>
#include <QSizeF>
#include <memory>

class QOpenGLFramebufferObject;

namespace kavex {

/// The video item's node: libmpv draws the picture straight into the framebuffer the scene is
/// drawn into, in the scene's order, so the controls above it are drawn over it and nothing
/// draws the picture a second time. libmpv can only draw from the framebuffer's corner; when the
/// item stands elsewhere (a page sliding in or out) the picture is drawn into a framebuffer of
/// its own and copied into place. Render thread, OpenGL only.
class MpvVideoNode final : public QSGRenderNode {
public:
    MpvVideoNode(std::shared_ptr<CallbackForwarder> ready,
                 std::shared_ptr<CallbackForwarder> update);
    ~MpvVideoNode() override;

    /// GUI thread blocked: the core to draw and the item's size.
    void synchronize(std::shared_ptr<MpvCore> core, QSizeF size);
    /// After synchronize(), with the scene's OpenGL context current: makes the core's render
    /// context if it has none yet, and says whether libmpv was called (made or refused). The player
    /// waits for the context before it opens a stream, so it is made at once, even while the item
    /// draws nothing yet (the stream is being resolved).
    bool makeContext();

    void prepare() override;
    void render(const RenderState *state) override;
    void releaseResources() override;
    StateFlags changedStates() const override;
    RenderingFlags flags() const override;
    QRectF rect() const override;

private:
    void drawAside(unsigned target, const QRect &pixels);

    std::shared_ptr<MpvRenderer> m_renderer;
    QSizeF m_size;
    QMatrix4x4 m_modelView;
    // Only while the item is away from the framebuffer's corner.
    std::unique_ptr<QOpenGLFramebufferObject> m_aside;
    QSize m_loggedSize;
    bool m_loggedDirect = false;
};

} // namespace kavex
