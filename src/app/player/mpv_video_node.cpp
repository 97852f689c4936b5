#include "player/mpv_video_node.h"

#include "core/logging/log_categories.h"
#include "player/video_placement.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QQuickOpenGLUtils>

namespace kavex {

MpvVideoNode::MpvVideoNode(std::shared_ptr<CallbackForwarder> ready,
                           std::shared_ptr<CallbackForwarder> update)
    : m_renderer(std::make_shared<MpvRenderer>(std::move(ready), std::move(update))) {}

// The scene graph's context is current here, as libmpv needs to free its render context.
MpvVideoNode::~MpvVideoNode() = default;

void MpvVideoNode::synchronize(std::shared_ptr<MpvCore> core, QSizeF size) {
    m_renderer->setCore(std::move(core));
    m_size = size;
}

bool MpvVideoNode::makeContext() {
    if (!m_renderer->needsContext())
        return false;
    m_renderer->ensureContext();
    return true;
}

void MpvVideoNode::prepare() {
    // The scene's matrix is only valid while preparing: it points at the renderer's own copy.
    m_modelView = matrix() ? *matrix() : QMatrix4x4();
}

void MpvVideoNode::render(const RenderState *state) {
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context || !m_renderer->ensureContext())
        return;
    QOpenGLExtraFunctions *gl = context->extraFunctions();
    GLint viewport[4] = {};
    gl->glGetIntegerv(GL_VIEWPORT, viewport);
    GLint target = 0;
    gl->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    const VideoPlacement placement =
        placeVideo(m_size, m_modelView, *state->projectionMatrix(),
                   QRect(viewport[0], viewport[1], viewport[2], viewport[3]));
    if (placement.isEmpty())
        return;
    if (placement.pixels.size() != m_loggedSize || placement.startsAtOrigin() != m_loggedDirect) {
        m_loggedSize = placement.pixels.size();
        m_loggedDirect = placement.startsAtOrigin();
        qCDebug(lcPlayer).noquote() << QStringLiteral("video drawn at %1x%2 %3")
                                           .arg(m_loggedSize.width())
                                           .arg(m_loggedSize.height())
                                           .arg(m_loggedDirect ? u"into the window" : u"aside");
    }
    if (placement.startsAtOrigin()) {
        m_aside.reset();
        m_renderer->render(unsigned(target), placement.pixels.size());
    } else {
        drawAside(unsigned(target), placement.pixels);
    }
    // libmpv leaves its own state behind; the scene goes on in the framebuffer and viewport it
    // had.
    QQuickOpenGLUtils::resetOpenGLState();
    gl->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    gl->glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void MpvVideoNode::drawAside(unsigned target, const QRect &pixels) {
    if (!m_aside || m_aside->size() != pixels.size()) {
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::NoAttachment);
        m_aside = std::make_unique<QOpenGLFramebufferObject>(pixels.size(), format);
    }
    m_renderer->render(m_aside->handle(), pixels.size());
    QOpenGLExtraFunctions *gl = QOpenGLContext::currentContext()->extraFunctions();
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, m_aside->handle());
    gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    gl->glDisable(GL_SCISSOR_TEST);
    // The placement's y counts rows from the bottom, as the blit does.
    gl->glBlitFramebuffer(0, 0, pixels.width(), pixels.height(), pixels.x(), pixels.y(),
                          pixels.x() + pixels.width(), pixels.y() + pixels.height(),
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void MpvVideoNode::releaseResources() {
    m_aside.reset();
    m_renderer->freeContext();
}

QSGRenderNode::StateFlags MpvVideoNode::changedStates() const {
    return ViewportState | ScissorState | ColorState | BlendState | DepthState | StencilState |
           CullState | RenderTargetState;
}

QSGRenderNode::RenderingFlags MpvVideoNode::flags() const {
    // Every pixel of the item is written (libmpv fills the bars around the picture), and
    // nothing outside it. Not depth aware: the items drawn above the video come after it.
    return BoundedRectRendering | OpaqueRendering;
}

QRectF MpvVideoNode::rect() const {
    return {QPointF(0, 0), m_size};
}

} // namespace kavex
