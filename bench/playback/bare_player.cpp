// The floor of a Qt Quick player: one QQuickWindow with no QML, no controls and no other module,
// in which libmpv draws each frame straight into the window's framebuffer, as kavex's player
// does. bench/playback/run measures it beside kavex and bare mpv, to tell what any Qt Quick
// program playing through libmpv costs on this machine from what kavex adds.
// Usage: bench_bare_player <url> <seconds>
#include "rasterizer_threads.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QTimer>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <mpv/client.h>
#include <mpv/render_gl.h>

namespace {

void *procAddress(void *, const char *name) {
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}

class BarePlayer : public QObject {
public:
    BarePlayer(QQuickWindow &window, const char *url, int seconds)
        : m_window(window)
        , m_url(url) {
        m_core = mpv_create();
        for (const auto &[name, value] : {std::pair{"vo", "libmpv"},
                                          {"hwdec", "no"},
                                          {"vd-lavc-threads", "4"},
                                          {"audio-fallback-to-null", "yes"},
                                          {"config", "no"},
                                          {"load-scripts", "no"},
                                          {"osc", "no"}}) {
            mpv_set_option_string(m_core, name, value);
        }
        mpv_set_option_string(m_core, "length", QByteArray::number(seconds).constData());
        mpv_initialize(m_core);
        mpv_set_wakeup_callback(m_core, &BarePlayer::wakeUp, this);
        // The render context is made and used on the render thread only, and let go there.
        connect(&window, &QQuickWindow::beforeRenderPassRecording, this, &BarePlayer::draw,
                Qt::DirectConnection);
        connect(&window, &QQuickWindow::sceneGraphInvalidated, this, &BarePlayer::release,
                Qt::DirectConnection);
    }

    ~BarePlayer() override { mpv_terminate_destroy(m_core); }

private:
    static void wakeUp(void *self) {
        QMetaObject::invokeMethod(static_cast<BarePlayer *>(self), &BarePlayer::drain,
                                  Qt::QueuedConnection);
    }
    static void redraw(void *self) {
        QMetaObject::invokeMethod(&static_cast<BarePlayer *>(self)->m_window, "update",
                                  Qt::QueuedConnection);
    }

    void drain() {
        while (mpv_event *event = mpv_wait_event(m_core, 0)) {
            if (event->event_id == MPV_EVENT_NONE)
                break;
            if (event->event_id == MPV_EVENT_END_FILE || event->event_id == MPV_EVENT_SHUTDOWN)
                QTimer::singleShot(0, qApp, &QGuiApplication::quit);
        }
        if (m_ready.load() && !m_loading) {
            m_loading = true;
            const char *command[] = {"loadfile", m_url, nullptr};
            mpv_command_async(m_core, 0, command);
        }
    }

    void draw() {
        if (!m_render) {
            mpv_opengl_init_params gl{&procAddress, nullptr};
            mpv_render_param params[] = {
                {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
                {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
                {MPV_RENDER_PARAM_INVALID, nullptr}};
            if (const int error = mpv_render_context_create(&m_render, m_core, params); error < 0) {
                std::fprintf(stderr, "no render context: %s\n", mpv_error_string(error));
                return QTimer::singleShot(0, qApp, &QGuiApplication::quit);
            }
            mpv_render_context_set_update_callback(m_render, &BarePlayer::redraw, this);
            m_ready = true;
            wakeUp(this);
        }
        const QSize size = m_window.size() * m_window.devicePixelRatio();
        m_window.beginExternalCommands();
        mpv_opengl_fbo fbo{int(QOpenGLContext::currentContext()->defaultFramebufferObject()),
                           size.width(), size.height(), 0};
        int flip = 1;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                     {MPV_RENDER_PARAM_FLIP_Y, &flip},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        mpv_render_context_render(m_render, params);
        m_window.endExternalCommands();
    }

    void release() {
        if (m_render)
            mpv_render_context_free(m_render);
        m_render = nullptr;
    }

    QQuickWindow &m_window;
    const char *m_url;
    mpv_handle *m_core = nullptr;
    mpv_render_context *m_render = nullptr;
    std::atomic<bool> m_ready = false;
    bool m_loading = false;
};

} // namespace

int main(int argc, char *argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_bare_player <url> <seconds>\n");
        return 2;
    }
    kavex::host::limitSoftwareRasterizerThreads();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // The window goes first: its scene graph's end, on the render thread, lets the render context
    // go before the core is destroyed.
    auto *window = new QQuickWindow;
    window->setColor(Qt::black);
    window->resize(1280, 720);
    BarePlayer player(*window, argv[1], QByteArray(argv[2]).toInt());
    window->show();
    const int result = app.exec();
    delete window;
    return result;
}
