#include "player/ffmpeg_log_relay.h"

#include "core/logging/log_categories.h"
#include "player/callback_forwarder.h"
#include "player/mpv_core.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <mpv/client.h>

namespace kavex {

namespace {

// It never opens anything, so it needs no picture, no sound and none of the user's files.
constexpr MpvOption kLogRelayOptions[] = {
    {"input-default-bindings", "no", MpvOptionNeed::Required},
    {"terminal", "no", MpvOptionNeed::Required},
    {"vo", "null", MpvOptionNeed::Preferred},
    {"ao", "null", MpvOptionNeed::Preferred},
    {"idle", "yes", MpvOptionNeed::Preferred},
};

// The one owner of FFmpeg's log can only be process-wide, as that log is.
QPointer<FfmpegLogRelay> theLogRelay;
bool logRelayFailed = false;

} // namespace

FfmpegLogRelay *FfmpegLogRelay::ensure() {
    if (theLogRelay || logRelayFailed)
        return theLogRelay;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    QString error;
    mpv_handle *handle = MpvCore::startHandle(kLogRelayOptions, &error);
    if (!handle) {
        logRelayFailed = true;
        qCWarning(lcPlayer) << "The engine's log relay could not start:" << error;
        return nullptr;
    }
    theLogRelay = new FfmpegLogRelay(handle, app);
    return theLogRelay;
}

FfmpegLogRelay::FfmpegLogRelay(mpv_handle *handle, QObject *parent)
    : QObject(parent)
    , m_handle(handle)
    , m_wakeup(std::make_shared<CallbackForwarder>(this, "drainEvents")) {
    mpv_request_log_messages(m_handle, "warn");
    mpv_set_wakeup_callback(m_handle, &CallbackForwarder::callback, m_wakeup.get());
}

FfmpegLogRelay::~FfmpegLogRelay() {
    mpv_set_wakeup_callback(m_handle, nullptr, nullptr);
    m_wakeup->clearTarget();
    // Idle and without outputs, it ends at once; FFmpeg's log goes back to its default.
    mpv_terminate_destroy(m_handle);
}

void FfmpegLogRelay::drainEvents() {
    for (;;) {
        const mpv_event *event = mpv_wait_event(m_handle, 0);
        if (event->event_id == MPV_EVENT_NONE)
            return;
        if (event->event_id != MPV_EVENT_LOG_MESSAGE)
            continue;
        const auto *message = static_cast<const mpv_event_log_message *>(event->data);
        const QString prefix = QString::fromUtf8(message->prefix);
        if (prefix.section(u'/', 0, 0) == u"ffmpeg")
            emit lineLogged(prefix, QString::fromUtf8(message->level),
                            QString::fromUtf8(message->text));
    }
}

} // namespace kavex
