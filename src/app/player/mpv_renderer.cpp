#include "player/mpv_renderer.h"

#include "core/logging/log_categories.h"
#include "player/callback_forwarder.h"
#include "player/mpv_core.h"

#include <QOpenGLContext>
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
    freeContext();
    // m_core is released after the context, possibly as the core's last reference.
}

void MpvRenderer::setCore(std::shared_ptr<MpvCore> core) {
    if (core == m_core)
        return;
    freeContext();
    m_core = std::move(core);
    m_refused = false;
}

bool MpvRenderer::ensureContext() {
    if (m_context)
        return true;
    if (!m_core || m_refused)
        return false;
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
        // Not tried again for this core: it would fail the same way on every frame.
        m_refused = true;
        return false;
    }
    mpv_render_context_set_update_callback(m_context, &CallbackForwarder::callback, m_update.get());
    m_ready->post();
    return true;
}

void MpvRenderer::freeContext() {
    if (!m_context)
        return;
    mpv_render_context_set_update_callback(m_context, nullptr, nullptr);
    mpv_render_context_free(m_context);
    m_context = nullptr;
}

void MpvRenderer::render(unsigned framebuffer, QSize size) {
    if (!m_context)
        return;
    mpv_render_context_update(m_context);
    mpv_opengl_fbo fbo{int(framebuffer), size.width(), size.height(), 0};
    int flipY = 1;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(m_context, params);
}

} // namespace kavex
