#pragma once

#include <QQuickFramebufferObject>
#include <memory>

struct mpv_render_context;

namespace kavex {

class CallbackForwarder;
class MpvCore;

/// Draws libmpv's picture into the item's framebuffer. Everything here runs on Qt's render
/// thread with the scene graph's OpenGL context current; it is the only place that calls
/// libmpv's render API. The render context is made on the first frame that has a core, and is
/// freed in the destructor before this renderer's reference to the core is dropped.
class MpvRenderer final : public QQuickFramebufferObject::Renderer {
public:
    MpvRenderer(std::shared_ptr<CallbackForwarder> ready,
                std::shared_ptr<CallbackForwarder> update);
    ~MpvRenderer() override;

    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override;
    void synchronize(QQuickFramebufferObject *item) override;
    void render() override;

private:
    void createRenderContext();
    void freeRenderContext();

    std::shared_ptr<MpvCore> m_core;
    std::shared_ptr<CallbackForwarder> m_ready;
    std::shared_ptr<CallbackForwarder> m_update;
    mpv_render_context *m_context = nullptr;
};

} // namespace kavex
