#include "player/mpv_core.h"

#include "core/logging/log_categories.h"
#include "player/ffmpeg_log_relay.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <mpv/client.h>
#include <mutex>

namespace kavex {

namespace {

constexpr auto kRequired = MpvOptionNeed::Required;
constexpr auto kIfKnown = MpvOptionNeed::RequiredIfKnown;
constexpr auto kPreferred = MpvOptionNeed::Preferred;

// Every handle starts without the user's files and without any script: each built-in script
// would run its own Lua interpreter on a thread of its own, in every core, even one that never
// plays (the log relay's).
constexpr MpvOption kNoScripts[] = {
    {"config", "no", kRequired},
    {"load-scripts", "no", kRequired},
    // The built-in Lua scripts: on-screen controller, youtube-dl hook, statistics page, console,
    // automatic profiles, and the menus and commands of later versions. A libmpv built without
    // Lua knows none of these switches. The console's switch was renamed.
    {"osc", "no", kIfKnown},
    {"ytdl", "no", kIfKnown},
    {"load-stats-overlay", "no", kIfKnown},
    {"load-osd-console", "no", kIfKnown},
    {"load-console", "no", kIfKnown},
    {"load-auto-profiles", "no", kIfKnown},
    {"load-select", "no", kIfKnown},
    {"load-commands", "no", kIfKnown},
    {"load-positioning", "no", kIfKnown},
    {"load-context-menu", "no", kIfKnown},
};

// Set before initialisation, after kNoScripts; none of them can be changed by a stream
// afterwards.
constexpr MpvOption kHardenedOptions[] = {
    {"input-default-bindings", "no", kRequired},
    {"input-vo-keyboard", "no", kRequired},
    {"load-unsafe-playlists", "no", kRequired},
    {"access-references", "no", kRequired},
    {"demuxer-lavf-o", "protocol_whitelist=[http,https,tls,tcp,crypto,hls,httpproxy,data]",
     kRequired},
    {"tls-verify", "yes", kRequired},
    // Rendering happens only in the window's video item.
    {"vo", "libmpv", kRequired},
    {"terminal", "no", kRequired},
    {"hwdec", "no", kPreferred},
    // FFmpeg starts one decoding thread per core (up to 16) with a frame's buffers each, and on
    // a machine of many cores every player left about 0.6 MiB per thread behind in the
    // allocator (6.6 MiB a player on 15 cores, 2.8 with four threads).
    {"vd-lavc-threads", "4", kPreferred},
    {"audio-fallback-to-null", "yes", kPreferred},
    {"idle", "yes", kPreferred},
    // The last picture stays on screen at the end instead of going black.
    {"keep-open", "yes", kPreferred},
    // Text subtitles: white on a translucent black box, centred near the bottom.
    {"sub-font-size", "32", kPreferred},
    {"sub-color", "#FFFFFFFF", kPreferred},
    {"sub-back-color", "#AA000000", kPreferred},
    {"sub-border-size", "0", kPreferred},
    {"sub-margin-x", "16", kPreferred},
    {"sub-margin-y", "24", kPreferred},
    {"sub-align-x", "center", kPreferred},
};

// Sets the options in order; false (with `error` set) when one the core cannot go without is
// refused.
bool setOptions(mpv_handle *handle, std::span<const MpvOption> options, QString *error) {
    for (const MpvOption &option : options) {
        const int result = mpv_set_option_string(handle, option.name, option.value);
        if (result >= 0)
            continue;
        if (option.need == MpvOptionNeed::RequiredIfKnown && result == MPV_ERROR_OPTION_NOT_FOUND)
            continue;
        qCWarning(lcPlayer) << "mpv option" << option.name
                            << "refused:" << mpv_error_string(result);
        if (option.need == MpvOptionNeed::Preferred)
            continue;
        // Not a single frame is played without the hardening.
        if (error)
            *error = QStringLiteral("mpv option %1 refused: %2")
                         .arg(QString::fromLatin1(option.name),
                              QString::fromUtf8(mpv_error_string(result)));
        return false;
    }
    return true;
}

// Terminations join the engine's threads (demuxer, audio output) and can take a while; they get
// threads of their own so that neither the UI nor picture decoding on the shared pool waits.
std::mutex terminationMutex;
int terminationsInFlight = 0;
int coresAlive = 0; // guarded by terminationMutex

QThreadPool &terminationPool() {
    static QThreadPool pool;
    return pool;
}

} // namespace

std::shared_ptr<MpvCore> MpvCore::create(QString *error) {
    return create(kHardenedOptions, error);
}

std::shared_ptr<MpvCore> MpvCore::create(std::span<const MpvOption> options, QString *error) {
    // Before the first core, so that FFmpeg's log goes to the relay and not to this core.
    FfmpegLogRelay::ensure();
    mpv_handle *handle = startHandle(options, error);
    if (!handle)
        return nullptr;
    // Errors, plus FFmpeg's HTTP status warnings, which say why an opening failed.
    mpv_request_log_messages(handle, "warn");
    return std::shared_ptr<MpvCore>(new MpvCore(handle));
}

mpv_handle *MpvCore::startHandle(std::span<const MpvOption> options, QString *error) {
    mpv_handle *handle = mpv_create();
    if (!handle) {
        if (error)
            *error = QStringLiteral("mpv_create failed");
        return nullptr;
    }
    for (const std::span<const MpvOption> list :
         {std::span<const MpvOption>(kNoScripts), options}) {
        if (!setOptions(handle, list, error)) {
            mpv_terminate_destroy(handle);
            return nullptr;
        }
    }
    if (const int result = mpv_initialize(handle); result < 0) {
        if (error)
            *error = QString::fromUtf8(mpv_error_string(result));
        mpv_terminate_destroy(handle);
        return nullptr;
    }
    return handle;
}

MpvCore::MpvCore(mpv_handle *handle)
    : m_handle(handle) {
    const std::lock_guard lock(terminationMutex);
    ++coresAlive;
}

int MpvCore::coresInProcess() {
    const std::lock_guard lock(terminationMutex);
    return coresAlive + terminationsInFlight;
}

MpvCore::~MpvCore() {
    // Neither the UI nor the render thread waits for the termination. Once the application is
    // tearing down it runs here.
    mpv_handle *handle = m_handle;
    if (!QCoreApplication::instance()) {
        mpv_terminate_destroy(handle);
        const std::lock_guard lock(terminationMutex);
        --coresAlive;
        return;
    }
    {
        const std::lock_guard lock(terminationMutex);
        --coresAlive;
        ++terminationsInFlight;
    }
    terminationPool().start([handle] {
        mpv_terminate_destroy(handle);
        const std::lock_guard lock(terminationMutex);
        --terminationsInFlight;
    });
}

} // namespace kavex
