#include "player/mpv_core.h"

#include "core/logging/log_categories.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <chrono>
#include <condition_variable>
#include <mpv/client.h>
#include <mutex>

namespace kavex {

namespace {

struct Option {
    const char *name;
    const char *value;
};

// Set before initialisation; none of them can be changed by a stream afterwards.
constexpr Option kHardenedOptions[] = {
    {"config", "no"},
    {"load-scripts", "no"},
    // The built-in Lua helpers (statistics page, console, automatic profiles) run scripts too.
    {"load-stats-overlay", "no"},
    {"load-osd-console", "no"},
    {"load-auto-profiles", "no"},
    {"ytdl", "no"},
    {"osc", "no"},
    {"input-default-bindings", "no"},
    {"input-vo-keyboard", "no"},
    {"load-unsafe-playlists", "no"},
    {"access-references", "no"},
    {"demuxer-lavf-o", "protocol_whitelist=[http,https,tls,tcp,crypto,hls,httpproxy,data]"},
    {"tls-verify", "yes"},
    // Rendering happens only in the window's video item.
    {"vo", "libmpv"},
    {"hwdec", "no"},
    {"audio-fallback-to-null", "yes"},
    {"idle", "yes"},
    // The last picture stays on screen at the end instead of going black.
    {"keep-open", "yes"},
    {"terminal", "no"},
    // Text subtitles: white on a translucent black box, centred near the bottom.
    {"sub-font-size", "32"},
    {"sub-color", "#FFFFFFFF"},
    {"sub-back-color", "#AA000000"},
    {"sub-border-size", "0"},
    {"sub-margin-x", "16"},
    {"sub-margin-y", "24"},
    {"sub-align-x", "center"},
};

// libmpv routes FFmpeg's log (the "http: HTTP error 404" and "tcp:" lines) to the first core
// alive in the process, so a new core made while an old one is still terminating would never
// hear them. Terminations in flight are counted here and a new core waits for them.
std::mutex terminationMutex;
std::condition_variable terminationDone;
int terminationsInFlight = 0;

void waitForTerminations() {
    std::unique_lock lock(terminationMutex);
    if (!terminationDone.wait_for(lock, std::chrono::seconds(2),
                                  [] { return terminationsInFlight == 0; }))
        qCWarning(lcPlayer) << "An earlier player is still shutting down";
}

} // namespace

std::shared_ptr<MpvCore> MpvCore::create(QString *error) {
    waitForTerminations();
    mpv_handle *handle = mpv_create();
    if (!handle) {
        if (error)
            *error = QStringLiteral("mpv_create failed");
        return nullptr;
    }
    for (const Option &option : kHardenedOptions) {
        const int result = mpv_set_option_string(handle, option.name, option.value);
        if (result < 0)
            qCWarning(lcPlayer) << "mpv option" << option.name
                                << "refused:" << mpv_error_string(result);
    }
    if (const int result = mpv_initialize(handle); result < 0) {
        if (error)
            *error = QString::fromUtf8(mpv_error_string(result));
        mpv_terminate_destroy(handle);
        return nullptr;
    }
    // Errors, plus FFmpeg's HTTP status warnings, which say why an opening failed.
    mpv_request_log_messages(handle, "warn");
    return std::shared_ptr<MpvCore>(new MpvCore(handle));
}

MpvCore::~MpvCore() {
    // Termination joins the engine's threads (demuxer, audio output); it runs on a worker so
    // that neither the UI nor the render thread waits for it. Once the application is tearing
    // down there is no pool left and it runs here.
    mpv_handle *handle = m_handle;
    QThreadPool *pool = QCoreApplication::instance() ? QThreadPool::globalInstance() : nullptr;
    if (!pool) {
        mpv_terminate_destroy(handle);
        return;
    }
    {
        const std::lock_guard lock(terminationMutex);
        ++terminationsInFlight;
    }
    pool->start([handle] {
        mpv_terminate_destroy(handle);
        const std::lock_guard lock(terminationMutex);
        --terminationsInFlight;
        terminationDone.notify_all();
    });
}

} // namespace kavex
