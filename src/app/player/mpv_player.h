#pragma once

#include "core/async/awaiting.h"
#include "player/mpv_event_reading.h"
#include "player/player_engine.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <memory>

struct mpv_event;
struct mpv_event_property;

namespace kavex {

class CallbackForwarder;
class FfmpegLogRelay;
class MpvCore;

/// The playback engine over libmpv. Lives on the UI thread: commands go out asynchronously,
/// libmpv's wakeup callback only posts a drain of the event queue back to this thread, and the
/// drained events become signals carrying values. Every observed property is cached as it
/// arrives, so getters never call into libmpv.
///
/// A URL given before the video surface has a render context waits for it: libmpv must not
/// choose a video output before the render context exists.
class MpvPlayer final : public PlayerEngine {
    Q_OBJECT

public:
    /// What open() gives, or errorOccurred() carries, when the stream cannot start. Neither text
    /// names a cause the player screen would read as a network or content fault.
    static constexpr auto kUnavailableError = "the player is not available";
    static constexpr auto kLoadRefusedError = "the engine refused to load the stream";

    explicit MpvPlayer(QObject *parent = nullptr);
    ~MpvPlayer() override;

    QCoro::Task<std::optional<QString>> setPropertyText(QString name, QString value) override;
    std::optional<QString> open(const QString &url, const HttpHeaderList &headers) override;
    void play() override;
    void pause() override;
    void playOrPause() override;
    void seek(qint64 positionMs) override;
    void setVolume(double volume) override;
    void setRate(double rate) override;
    void setAudioTrack(const PlayerTrack &track) override;
    void setSubtitleTrack(const PlayerTrack &track) override;
    double volume() const override { return m_volume; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    void dispose() override;

    /// The core the video surface renders; null once disposed or when libmpv failed to start.
    std::shared_ptr<MpvCore> core() const { return m_core; }
    /// Called by the video surface once its render context exists; a waiting URL is opened.
    void setSurfaceReady();
    bool isSurfaceReady() const { return m_surfaceReady; }

private slots:
    void drainEvents();

private:
    void handleEvent(const mpv_event &event);
    void handlePropertyChange(quint64 observedId, const mpv_event_property &property);
    void handleLogLine(const QString &prefix, const QString &level, const QString &text);
    void command(const QStringList &arguments);
    /// Sends a loadfile command; the error to report when libmpv refuses it at once.
    std::optional<QString> startLoad(const QVariantMap &load);
    void setProperty(const char *name, const QString &value);
    void updatePlaying();
    void emitCurrentTracks();
    void failPendingReplies();
    void answerReply(quint64 requestId, int error);

    /// Suspends a coroutine until libmpv answers one property request, or the player goes (then
    /// the request counts as not done). Resumes through QueuedResume (core/async/awaiting.h).
    struct ReplyAwaiter {
        MpvPlayer *player;
        quint64 requestId;
        int error = 0;
        QueuedResume resume;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting);
        int await_resume() const noexcept { return error; }
    };

    std::shared_ptr<MpvCore> m_core;
    std::shared_ptr<CallbackForwarder> m_wakeup;
    QPointer<FfmpegLogRelay> m_logRelay;
    bool m_surfaceReady = false;
    bool m_loadSent = false;
    std::optional<QVariantMap> m_waitingLoad;
    quint64 m_nextRequestId = 1;
    QHash<quint64, ReplyAwaiter *> m_pendingReplies;

    double m_volume = 100;
    int m_width = 0;
    int m_height = 0;
    bool m_paused = false;
    bool m_fileLoaded = false;
    bool m_playing = false;
    PlayerTrackLists m_tracks;
    QString m_audioId;
    QString m_subtitleId;
};

} // namespace kavex
