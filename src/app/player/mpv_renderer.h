#pragma once

#include <QSize>
#include <memory>

struct mpv_render_context;

namespace kavex {

class CallbackForwarder;
class MpvCore;

/// The only user of libmpv's render API: makes the render context of a core and draws the
/// current video frame into an OpenGL framebuffer. Lives on Qt's render thread and is only used
/// with the scene graph's OpenGL context current. The render context is freed before this
/// renderer's reference to the core is dropped.
class MpvRenderer final {
public:
    MpvRenderer(std::shared_ptr<CallbackForwarder> ready,
                std::shared_ptr<CallbackForwarder> update);
    ~MpvRenderer();
    MpvRenderer(const MpvRenderer &) = delete;
    MpvRenderer &operator=(const MpvRenderer &) = delete;

    /// The core to draw (GUI thread blocked). Another core than before frees the old context.
    void setCore(std::shared_ptr<MpvCore> core);
    /// Makes the render context on first use; false while there is no core or libmpv refused.
    bool ensureContext();
    bool needsContext() const { return m_core && !m_context && !m_refused; }
    /// Draws the current frame into `framebuffer` (an OpenGL framebuffer name) of `size` pixels,
    /// rows counted from the bottom as OpenGL does.
    void render(unsigned framebuffer, QSize size);
    /// Frees the render context; the next ensureContext() makes a new one.
    void freeContext();

private:
    std::shared_ptr<MpvCore> m_core;
    std::shared_ptr<CallbackForwarder> m_ready;
    std::shared_ptr<CallbackForwarder> m_update;
    mpv_render_context *m_context = nullptr;
    bool m_refused = false;
};

} // namespace kavex
