#pragma once

#include <QObject>
#include <memory>

struct mpv_handle;

namespace kavex {

class CallbackForwarder;

/// FFmpeg keeps one log for the whole process, and libmpv hands it to the first core alive: a
/// core made while another still exists never hears the lines that say why a stream failed
/// ("http: HTTP error 404", "tcp: ..."). So one idle core, made before any player's and kept as
/// long as the application, owns that log and passes its lines on to every player. Players then
/// never wait for an earlier core to finish shutting down.
///
/// Lives on the UI thread as a child of the application; the core's wakeup only posts a drain.
class FfmpegLogRelay final : public QObject {
    Q_OBJECT

public:
    /// The relay, made on first use. Null off the UI thread, without an application, or when its
    /// core cannot start: players then hear FFmpeg only while theirs is the first core.
    static FfmpegLogRelay *ensure();

    ~FfmpegLogRelay() override;

    /// Passes on the lines logged so far. A player calls it before reading its own events, so
    /// that FFmpeg's reason comes before the engine's own report of the same failure.
    Q_INVOKABLE void drainEvents();

signals:
    /// One FFmpeg line, as libmpv reports it ("ffmpeg/<module>", "warn", "http: ...").
    void lineLogged(const QString &prefix, const QString &level, const QString &text);

private:
    explicit FfmpegLogRelay(mpv_handle *handle, QObject *parent);

    mpv_handle *m_handle;
    std::shared_ptr<CallbackForwarder> m_wakeup;
};

} // namespace kavex
