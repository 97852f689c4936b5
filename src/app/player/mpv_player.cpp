#include "player/mpv_player.h"

#include "core/logging/log_categories.h"
#include "core/network/url_policy.h"
#include "player/callback_forwarder.h"
#include "player/ffmpeg_log_relay.h"
#include "player/mpv_commands.h"
#include "player/mpv_core.h"

#include <QPointer>
#include <limits>
#include <mpv/client.h>

namespace kavex {

namespace {

// Reply ids of our own commands; property replies use ids from 1 up. The opening has its own
// id because its refusal is the one reply the user must hear about.
constexpr quint64 kCommandReplyId = 0;
constexpr quint64 kLoadReplyId = std::numeric_limits<quint64>::max();

enum class Observed : quint64 {
    Position = 1,
    Duration,
    Pause,
    PausedForCache,
    CacheTime,
    TrackList,
    AudioId,
    SubtitleId,
    Speed,
    Width,
    Height,
    Volume,
};

// What a property refusal reads like: "name: mpv's error".
std::optional<QString> propertyOutcome(const QString &name, int result) {
    if (result >= 0)
        return std::nullopt;
    return name + QStringLiteral(": ") + QString::fromUtf8(mpv_error_string(result));
}

struct Observation {
    Observed id;
    const char *name;
    mpv_format format;
};

constexpr Observation kObserved[] = {
    {Observed::Position, "time-pos", MPV_FORMAT_DOUBLE},
    {Observed::Duration, "duration", MPV_FORMAT_DOUBLE},
    {Observed::Pause, "pause", MPV_FORMAT_FLAG},
    {Observed::PausedForCache, "paused-for-cache", MPV_FORMAT_FLAG},
    {Observed::CacheTime, "demuxer-cache-time", MPV_FORMAT_DOUBLE},
    {Observed::TrackList, "track-list", MPV_FORMAT_NODE},
    {Observed::AudioId, "aid", MPV_FORMAT_STRING},
    {Observed::SubtitleId, "sid", MPV_FORMAT_STRING},
    {Observed::Speed, "speed", MPV_FORMAT_DOUBLE},
    {Observed::Width, "width", MPV_FORMAT_INT64},
    {Observed::Height, "height", MPV_FORMAT_INT64},
    {Observed::Volume, "volume", MPV_FORMAT_DOUBLE},
};

PlayerTrack findTrack(const PlayerTrackList &list, const QString &id) {
    for (const PlayerTrack &track : list) {
        if (track.id == id)
            return track;
    }
    return id.isEmpty() ? PlayerTrack::automatic() : PlayerTrack{id, {}, {}, {}, {}};
}

} // namespace

MpvPlayer::MpvPlayer(QObject *parent)
    : PlayerEngine(parent) {
    QString error;
    m_core = MpvCore::create(&error);
    if (!m_core) {
        qCWarning(lcPlayer) << "libmpv could not start:" << error;
        return;
    }
    mpv_handle *handle = m_core->handle();
    for (const Observation &o : kObserved)
        mpv_observe_property(handle, quint64(o.id), o.name, o.format);
    m_wakeup = std::make_shared<CallbackForwarder>(this, "drainEvents");
    mpv_set_wakeup_callback(handle, &CallbackForwarder::callback, m_wakeup.get());
    m_logRelay = FfmpegLogRelay::ensure();
    if (m_logRelay)
        connect(m_logRelay, &FfmpegLogRelay::lineLogged, this, &MpvPlayer::handleLogLine);
}

MpvPlayer::~MpvPlayer() {
    dispose();
}

void MpvPlayer::dispose() {
    if (!m_core)
        return;
    mpv_handle *handle = m_core->handle();
    mpv_set_wakeup_callback(handle, nullptr, nullptr);
    m_wakeup->clearTarget();
    // Stops reading the stream and the sound now; the core itself goes when the video surface
    // also lets go of it.
    const char *stop[] = {"stop", nullptr};
    mpv_command_async(handle, kCommandReplyId, stop);
    for (const Observation &o : kObserved)
        mpv_unobserve_property(handle, quint64(o.id));
    m_core.reset();
    m_waitingLoad.reset();
    failPendingReplies();
}

void MpvPlayer::failPendingReplies() {
    // Whoever waits on a property hears that it was not set, instead of waiting forever.
    const QList<quint64> pending = m_pendingReplies.keys();
    for (quint64 id : pending)
        answerReply(id, MPV_ERROR_UNINITIALIZED);
}

void MpvPlayer::answerReply(quint64 requestId, int error) {
    ReplyAwaiter *reply = m_pendingReplies.take(requestId);
    if (!reply)
        return;
    reply->error = error;
    reply->resume.wake();
}

void MpvPlayer::ReplyAwaiter::await_suspend(std::coroutine_handle<> waiting) {
    error = MPV_ERROR_UNINITIALIZED;
    resume.suspend(waiting);
    resume.watch(player);
    player->m_pendingReplies.insert(requestId, this);
}

QCoro::Task<std::optional<QString>> MpvPlayer::setPropertyText(QString name, QString value) {
    if (!m_core)
        co_return QStringLiteral("the player is not available");
    const QByteArray nameUtf8 = name.toUtf8();
    const QByteArray valueUtf8 = value.toUtf8();
    if (!m_loadSent && !m_waitingLoad) {
        // Before its first stream the core is idle and answers at once. Its reply through the
        // event loop could instead wait behind a frame of the window (a new page's first frame
        // takes a few hundred ms on software OpenGL), and the stream opens only once the
        // engine is configured.
        co_return propertyOutcome(
            name,
            mpv_set_property_string(m_core->handle(), nameUtf8.constData(), valueUtf8.constData()));
    }
    const quint64 requestId = m_nextRequestId++;
    const char *data = valueUtf8.constData();
    const int sent = mpv_set_property_async(m_core->handle(), requestId, nameUtf8.constData(),
                                            MPV_FORMAT_STRING, &data);
    if (sent < 0)
        co_return propertyOutcome(name, sent);
    // Nothing of `this` is touched after the wait: the player may be gone by then (it answers
    // every waiting request before it goes).
    ReplyAwaiter reply{this, requestId};
    const int error = co_await reply;
    co_return propertyOutcome(name, error);
}

std::optional<QString> MpvPlayer::open(const QString &url, const HttpHeaderList &headers) {
    if (!isHttpUrlWithHost(url))
        return QStringLiteral("unsupported stream address");
    if (!m_core)
        return QString::fromLatin1(kUnavailableError);
    QVariantMap load = loadFileCommand(url, headers);
    if (!m_surfaceReady) {
        m_waitingLoad = std::move(load);
        return std::nullopt;
    }
    return startLoad(load);
}

void MpvPlayer::setSurfaceReady() {
    m_surfaceReady = true;
    if (!m_waitingLoad || !m_core)
        return;
    const QVariantMap load = *std::exchange(m_waitingLoad, std::nullopt);
    // The opening was already accepted by open(): a refusal now can only be reported.
    if (const std::optional<QString> error = startLoad(load))
        emit errorOccurred(*error);
}

std::optional<QString> MpvPlayer::startLoad(const QVariantMap &load) {
    setProperty("pause", QStringLiteral("no"));
    MpvNodeTree tree(load);
    const int result = mpv_command_node_async(m_core->handle(), kLoadReplyId, tree.node());
    if (result < 0) {
        qCWarning(lcPlayer) << "mpv refused to load the stream:" << mpv_error_string(result);
        return QString::fromLatin1(kLoadRefusedError);
    }
    m_loadSent = true;
    return std::nullopt;
}

void MpvPlayer::play() {
    setProperty("pause", QStringLiteral("no"));
}

void MpvPlayer::pause() {
    setProperty("pause", QStringLiteral("yes"));
}

void MpvPlayer::playOrPause() {
    command({QStringLiteral("cycle"), QStringLiteral("pause")});
}

void MpvPlayer::seek(qint64 positionMs) {
    command({QStringLiteral("seek"), QString::number(double(positionMs) / 1000.0, 'f', 3),
             QStringLiteral("absolute")});
}

void MpvPlayer::setVolume(double volume) {
    m_volume = qBound(0.0, volume, 100.0);
    setProperty("volume", QString::number(m_volume, 'f', 2));
}

void MpvPlayer::setRate(double rate) {
    setProperty("speed", QString::number(rate, 'f', 3));
}

void MpvPlayer::setAudioTrack(const PlayerTrack &track) {
    setProperty("aid", track.id);
}

void MpvPlayer::setSubtitleTrack(const PlayerTrack &track) {
    setProperty("sid", track.id);
}

void MpvPlayer::command(const QStringList &arguments) {
    if (!m_core)
        return;
    QList<QByteArray> utf8;
    utf8.reserve(arguments.size());
    for (const QString &argument : arguments)
        utf8 << argument.toUtf8();
    std::vector<const char *> argv;
    argv.reserve(utf8.size() + 1);
    for (const QByteArray &argument : utf8)
        argv.push_back(argument.constData());
    argv.push_back(nullptr);
    const int result = mpv_command_async(m_core->handle(), kCommandReplyId, argv.data());
    if (result < 0)
        qCWarning(lcPlayer) << "mpv command" << arguments.first()
                            << "refused:" << mpv_error_string(result);
}

void MpvPlayer::setProperty(const char *name, const QString &value) {
    if (!m_core)
        return;
    const QByteArray utf8 = value.toUtf8();
    const char *data = utf8.constData();
    mpv_set_property_async(m_core->handle(), kCommandReplyId, name, MPV_FORMAT_STRING, &data);
}

void MpvPlayer::drainEvents() {
    // Each handler may emit signals whose receivers dispose this player.
    QPointer<MpvPlayer> self(this);
    if (m_logRelay)
        m_logRelay->drainEvents();
    while (self && m_core) {
        mpv_event *event = mpv_wait_event(m_core->handle(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
}

void MpvPlayer::handleEvent(const mpv_event &event) {
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE:
        handlePropertyChange(event.reply_userdata, *static_cast<mpv_event_property *>(event.data));
        break;
    case MPV_EVENT_SET_PROPERTY_REPLY:
        if (event.reply_userdata != kCommandReplyId)
            answerReply(event.reply_userdata, event.error);
        break;
    case MPV_EVENT_COMMAND_REPLY:
        // Without this the user would be left before a black picture: nothing else follows a
        // refused opening.
        if (event.reply_userdata == kLoadReplyId && event.error < 0) {
            qCWarning(lcPlayer) << "mpv refused to load the stream:"
                                << mpv_error_string(event.error);
            emit errorOccurred(QString::fromLatin1(kLoadRefusedError));
        }
        break;
    case MPV_EVENT_LOG_MESSAGE: {
        const auto *message = static_cast<mpv_event_log_message *>(event.data);
        handleLogLine(QString::fromUtf8(message->prefix), QString::fromUtf8(message->level),
                      QString::fromUtf8(message->text));
        break;
    }
    case MPV_EVENT_START_FILE:
        m_fileLoaded = false;
        updatePlaying();
        break;
    case MPV_EVENT_FILE_LOADED:
        m_fileLoaded = true;
        updatePlaying();
        break;
    case MPV_EVENT_END_FILE:
        m_fileLoaded = false;
        updatePlaying();
        break;
    default:
        break;
    }
}

void MpvPlayer::handleLogLine(const QString &prefix, const QString &level, const QString &text) {
    // FFmpeg's lines come through the relay for every player alive; one that was disposed or
    // never opened a stream has nothing for them to be about.
    if (!m_core || !m_loadSent)
        return;
    if (const std::optional<QString> error = playerErrorFromLog(prefix, level, text))
        emit errorOccurred(*error);
}

void MpvPlayer::handlePropertyChange(quint64 observedId, const mpv_event_property &property) {
    // An unavailable property (no file, no video yet) arrives with no value.
    const bool has = property.format != MPV_FORMAT_NONE && property.data;
    const double number =
        has && property.format == MPV_FORMAT_DOUBLE ? *static_cast<double *>(property.data) : 0.0;
    const bool flag =
        has && property.format == MPV_FORMAT_FLAG && *static_cast<int *>(property.data) != 0;
    const int integer = has && property.format == MPV_FORMAT_INT64
                            ? int(*static_cast<int64_t *>(property.data))
                            : 0;
    const QString text = has && property.format == MPV_FORMAT_STRING
                             ? QString::fromUtf8(*static_cast<char **>(property.data))
                             : QString();

    switch (Observed(observedId)) {
    case Observed::Position:
        emit positionChanged(secondsToMs(number));
        break;
    case Observed::Duration:
        emit durationChanged(secondsToMs(number));
        break;
    case Observed::Pause:
        m_paused = flag;
        updatePlaying();
        break;
    case Observed::PausedForCache:
        emit bufferingChanged(flag);
        break;
    case Observed::CacheTime:
        emit bufferChanged(secondsToMs(number));
        break;
    case Observed::TrackList: {
        static const mpv_node empty{};
        m_tracks = tracksFromNode(has && property.format == MPV_FORMAT_NODE
                                      ? *static_cast<mpv_node *>(property.data)
                                      : empty);
        emit tracksChanged(m_tracks.audio, m_tracks.subtitles);
        emitCurrentTracks();
        break;
    }
    case Observed::AudioId:
        m_audioId = text;
        emitCurrentTracks();
        break;
    case Observed::SubtitleId:
        m_subtitleId = text;
        emitCurrentTracks();
        break;
    case Observed::Speed:
        if (has)
            emit rateChanged(number);
        break;
    case Observed::Width:
        m_width = integer;
        emit widthChanged(integer);
        break;
    case Observed::Height:
        m_height = integer;
        emit heightChanged(integer);
        break;
    case Observed::Volume:
        if (has)
            m_volume = number;
        break;
    }
}

void MpvPlayer::updatePlaying() {
    const bool playing = m_fileLoaded && !m_paused;
    if (playing == m_playing)
        return;
    m_playing = playing;
    emit playingChanged(playing);
}

void MpvPlayer::emitCurrentTracks() {
    emit trackChanged(findTrack(m_tracks.audio, m_audioId),
                      findTrack(m_tracks.subtitles, m_subtitleId));
}

} // namespace kavex
