#include "player/mpv_renderer.h"

#include "core/logging/log_categories.h"
#include "player/callback_forwarder.h"
#include "player/mpv_core.h"
#include "player/mpv_video_item.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>
#include <mpv/render_gl.h>

namespace kavex {

namespace {

void *procAddress(void *, const char *name) {
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}

} // namespace

MpvRenderer::MpvRenderer(std::shared_ptr<CallbackForwarder> ready,
                         std::shared_ptr<CallbackForwarder> update)
    : m_ready(std::move(ready))
    , m_update(std::move(update)) {}

MpvRenderer::~MpvRenderer() {
    freeRenderContext();
    // m_core is released after the context, possibly as the core's last reference.
}

QOpenGLFramebufferObject *MpvRenderer::createFramebufferObject(const QSize &size) {
    // In physical pixels: Qt multiplies the item's size by the window's pixel ratio, so libmpv
    // scales each frame once, straight to the pixels the screen shows.
    qCDebug(lcPlayer).noquote()
        << QStringLiteral("video framebuffer %1x%2").arg(size.width()).arg(size.height());
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::NoAttachment);
    return new QOpenGLFramebufferObject(size, format);
}

void MpvRenderer::synchronize(QQuickFramebufferObject *item) {
    std::shared_ptr<MpvCore> core = static_cast<MpvVideoItem *>(item)->coreForRenderer();
    if (core == m_core)
        return;
    // The item changed players: the old core's context goes first.
    freeRenderContext();
    m_core = std::move(core);
}

void MpvRenderer::createRenderContext() {
    mpv_opengl_init_params glInit{&procAddress, nullptr};
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    const int result = mpv_render_context_create(&m_context, m_core->handle(), params);
    if (result < 0) {
        qCWarning(lcPlayer) << "libmpv render context failed:" << mpv_error_string(result);
        m_context = nullptr;
        return;
    }
    mpv_render_context_set_update_callback(m_context, &CallbackForwarder::callback, m_update.get());
    m_ready->post();
}

void MpvRenderer::freeRenderContext() {
    if (!m_context)
        return;
    mpv_render_context_set_update_callback(m_context, nullptr, nullptr);
    mpv_render_context_free(m_context);
    m_context = nullptr;
}

void MpvRenderer::render() {
    if (!m_context && m_core)
        createRenderContext();
    QOpenGLFramebufferObject *target = framebufferObject();
    if (!m_context) {
        QOpenGLContext::currentContext()->functions()->glClearColor(0, 0, 0, 1);
        QOpenGLContext::currentContext()->functions()->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    mpv_render_context_update(m_context);
    mpv_opengl_fbo fbo{int(target->handle()), target->width(), target->height(), 0};
    int flipY = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(m_context, params);
    QQuickOpenGLUtils::resetOpenGLState();
}

} // namespace kavex
