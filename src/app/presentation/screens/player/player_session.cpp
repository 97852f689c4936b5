// The player's life: opening, stream resolution and engine start, engine events, errors and
// reopenings, resume, progress saving, the hand-over to the next episode, and closing.
#include "presentation/screens/player/player_session.h"

#include "core/logging/log_categories.h"
#include "core/logging/redact.h"
#include "data/models/watch_history_item.h"
#include "data/services/api_service.h"
#include "data/services/watch_history_service.h"
#include "platform/plugin_registry.h"
#include "platform/wake_lock.h"
#include "player/mpv_player.h"
#include "presentation/navigation/page_stack.h"
#include "presentation/screens/player/player_error_messages.h"
#include "presentation/screens/player/player_labels.h"

#include <array>

namespace kavex {

namespace {

// Runs one playback from opening to closing: it resolves the link, starts the engine, turns engine
// events into state for the view and saves progress. _open() starts the saved-position lookup and
// the stream resolution side by side as coroutines, which check after waiting that the session
// still exists and is not closed. Event handlers update the shared fields, then notifyDerived()
// announces the spinner and next-episode values that changed. The resume seek needs both a target
// and a duration, so whichever arrives last triggers it. _close() is final: a closed session
// cannot be opened again.
struct BufferingProperty {
    const char *name;
    const char *value;
};

// The engine's buffering and network settings, set in this order.
constexpr std::array<BufferingProperty, 9> kBufferingProperties{{
    {"demuxer-readahead-secs", "120"},
    {"cache-secs", "120"},
    {"demuxer-max-bytes", "134217728"},     // 128 MiB ahead
    {"demuxer-max-back-bytes", "67108864"}, // 64 MiB behind
    {"force-seekable", "yes"},
    {"demuxer-lavf-buffersize", "1048576"},
    {"stream-lavf-o", "reconnect=1,reconnect_streamed=1,reconnect_delay_max=10,"
                      "reconnect_on_network_error=1,reconnect_on_http_error=5xx"},
    {"network-timeout", "120"},
    {"user-agent", PlayerSession::kUserAgent},
}};

} // namespace

PlayerSession::PlayerSession(QObject *parent)
    : QObject(parent)
    , m_engineFactory([] { return std::make_unique<MpvPlayer>(); }) {
    m_resumeToastTimer.setSingleShot(true);
    setTimings(m_timings);
    // The current values become the baseline, so the first notifyDerived() emits only on a real
    // change. A new session counts as loading, so the spinner starts as false.
    m_notifiedSpinner = showBufferingSpinner();
    m_notifiedNextEpisode = nextEpisodeWindow();

    connect(&m_resumeToastTimer, &QTimer::timeout, this, [this] {
        m_resumeMessage.clear();
        emit resumeMessageChanged();
    });
    // This timer repeats, unlike the toast's. A paused position is not saved here but by _close().
    connect(&m_progressSaveTimer, &QTimer::timeout, this, [this] {
        if (isShown() && m_isPlaying)
            _saveCurrentProgress();
    });
    // hasNextEpisode is written straight into its member with no setter, so its change signal is
    // what brings the next-episode window up to date.
    connect(this, &PlayerSession::hasNextEpisodeChanged, this, &PlayerSession::notifyDerived);
}

PlayerSession::~PlayerSession() = default;

void PlayerSession::setTimings(const PlayerTimings &timings) {
    m_timings = timings;
    m_resumeToastTimer.setInterval(timings.resumeToast);
    m_progressSaveTimer.setInterval(timings.progressSave);
}

void PlayerSession::setStartPositionMs(std::optional<qint64> ms) {
    if (m_startPositionMs == ms)
        return;
    m_startPositionMs = ms;
    emit startPositionMsChanged();
}

QVariant PlayerSession::startPositionVariant() const {
    return m_startPositionMs ? QVariant(*m_startPositionMs) : QVariant();
}

// QML's undefined and null, and text that is not a number, all become nullopt. A 0 is kept as a
// real value, which _checkSavedResume() treats differently from an absent one.
void PlayerSession::setStartPositionVariant(const QVariant &value) {
    bool ok = false;
    const qint64 ms = value.toLongLong(&ok);
    setStartPositionMs(value.isValid() && !value.isNull() && ok ? std::optional(ms) : std::nullopt);
}

// The engine is made once and kept, so a factory set after the first call has no effect. m_player
// is filled before playerChanged() goes out, so listeners already read the new engine.
PlayerEngine *PlayerSession::engine() {
    if (!m_player) {
        m_player = m_engineFactory();
        emit playerChanged();
    }
    return m_player.get();
}

void PlayerSession::_open() {
    if (m_opened || m_closed)
        return;
    m_opened = true;
    // Only a start above kMinResumeMs becomes a seek target: 5000 plays from the beginning, 5001
    // resumes.
    if (m_startPositionMs && *m_startPositionMs > kMinResumeMs)
        m_resumePositionMs = *m_startPositionMs;
    _checkSavedResume();
    // This also makes sure the engine exists; _configureBuffering() gives up at once when m_player
    // is null.
    subscribe();
    m_progressSaveTimer.start();
    // Not awaited. _resolveAndStartStream() applies the same settings again and waits for them
    // before it opens the link.
    _configureBuffering();
    _resolveAndStartStream(false);
}

void PlayerSession::subscribe() {
    PlayerEngine *player = engine();
    // The connections are kept so that unsubscribe() ends exactly these and leaves other listeners
    // of the engine alone.
    m_subscriptions = {
        connect(player, &PlayerEngine::positionChanged, this, &PlayerSession::onPosition),
        connect(player, &PlayerEngine::durationChanged, this, &PlayerSession::onDuration),
        connect(player, &PlayerEngine::playingChanged, this, &PlayerSession::onPlaying),
        connect(player, &PlayerEngine::bufferingChanged, this, &PlayerSession::onBuffering),
        connect(player, &PlayerEngine::bufferChanged, this,
                [this](qint64 ms) {
                    m_buffered = ms;
                    emit bufferedChanged();
                }),
        connect(player, &PlayerEngine::errorOccurred, this, &PlayerSession::_handleEngineError),
    };
}

void PlayerSession::unsubscribe() {
    for (const QMetaObject::Connection &connection : std::as_const(m_subscriptions))
        disconnect(connection);
    m_subscriptions.clear();
}

void PlayerSession::onPosition(qint64 ms) {
    if (!isShown() || m_positionHeld)
        return;
    m_position = ms;
    // The hand-over starts in the last second of anything longer than 25 s: with a duration of
    // 1500000 it fires at the first reported position from 1499000 on. The handled flag makes it
    // fire once, and dismissNextEpisode() sets the same flag to prevent it.
    const bool handOver = m_hasNextEpisode && !m_nextEpisodeHandled && m_duration > 25000 &&
                          m_position >= m_duration - 1000;
    if (handOver)
        m_nextEpisodeHandled = true;
    emit positionChanged();
    notifyDerived();
    // Emitted last, after the state is consistent, because the receiver may close the player in
    // answer.
    if (handOver)
        emit nextEpisodeRequested();
}

void PlayerSession::onDuration(qint64 ms) {
    if (!isShown())
        return;
    m_duration = ms;
    emit durationChanged();
    emit positionChanged();
    emit bufferedChanged();
    notifyDerived();
    // A target known before the duration has waited for this moment. Later duration reports find
    // m_resumeApplied set and do not seek again.
    if (!m_resumeApplied && m_resumePositionMs)
        _triggerResumeSeek();
}

void PlayerSession::onPlaying(bool playing) {
    if (!isShown())
        return;
    m_isPlaying = playing;
    // Playback that starts restores the full number of retries, so the limit counts failures in a
    // row and not over the whole session.
    if (playing)
        m_retryCount = 0;
    updateWakeLock();
    emit isPlayingChanged();
    notifyDerived();
}

void PlayerSession::onBuffering(bool buffering) {
    m_isBuffering = buffering;
    emit isBufferingChanged();
    notifyDerived();
}

void PlayerSession::streamStateUpdated() {
    emit streamStateChanged();
    notifyDerived();
}

// Handlers can call this on every event, because it compares with the last notified values. With
// 19900 and then 19100 ms left, both give 19 seconds and the second call emits nothing. The
// baseline is stored before the signal, so a listener that leads back here does not cause a
// repeat.
void PlayerSession::notifyDerived() {
    const bool spinner = showBufferingSpinner();
    if (spinner != m_notifiedSpinner) {
        m_notifiedSpinner = spinner;
        emit showBufferingSpinnerChanged();
    }
    const NextEpisodeWindow window = nextEpisodeWindow();
    if (window != m_notifiedNextEpisode) {
        m_notifiedNextEpisode = window;
        emit nextEpisodeChanged();
    }
}

void PlayerSession::updateWakeLock() {
    WakeLock *wakeLock = m_platform ? m_platform->wakeLock() : nullptr;
    if (!wakeLock)
        return;
    // The display stays awake only while a picture is moving.
    const bool wanted = isShown() && m_isPlaying && showVideo();
    // Called from several places with the state often unchanged; asking isEnabled() first avoids
    // enabling or disabling twice.
    if (wanted && !wakeLock->isEnabled())
        wakeLock->enable();
    else if (!wanted && wakeLock->isEnabled())
        wakeLock->disable();
}

// The session can be closed or destroyed during any co_await, so shown() is asked after each one
// before a member is touched. An automatic retry passes false to keep its count; resetting it
// there would let retries go on without end.
QCoro::Task<void> PlayerSession::_resolveAndStartStream(bool isManual) {
    QPointer<PlayerSession> self(this);
    const auto shown = [&self] { return self && self->isShown(); };
    if (!shown())
        co_return;
    if (isManual)
        m_retryCount = 0;
    m_isLoading = true;
    m_needsLogin = false;
    m_playbackError.clear();
    // Loading makes showVideo() false, so a restart lets the display sleep until the stream is
    // back.
    updateWakeLock();
    streamStateUpdated();

    QCoro::Task<std::optional<QString>> tokenTask = ApiService::instance().getSavedToken();
    const std::optional<QString> token = co_await tokenTask;
    if (!shown())
        co_return;
    // A missing token is not reported as an error: needsLogin is set instead, and signIn() starts
    // again from the top.
    if (!token || token->isEmpty()) {
        m_isLoading = false;
        m_needsLogin = true;
        streamStateUpdated();
        co_return;
    }

    QCoro::Task<StreamResolution> resolveTask = ApiService::instance().resolveStream(m_streamUrl);
    const StreamResolution resolution = co_await resolveTask;
    if (!shown())
        co_return;
    if (!hasStreamUrl(resolution)) {
        m_isLoading = false;
        m_playbackError =
            resolution.message()
                ? formatUserFriendlyError(*resolution.message())
                : QStringLiteral("No se pudo resolver el token de streaming de KAVEX.");
        streamStateUpdated();
        co_return;
    }

    m_resolvedUrl = *resolution.streamUrl();
    m_isLoading = false;
    // From here showVideo() can be true, although the engine has not opened the link yet.
    streamStateUpdated();
    QCoro::Task<void> configure = _configureBuffering();
    // Awaited so that the settings are in place before open(). A setting that fails is only
    // logged, and opening goes on.
    co_await configure;
    if (!shown())
        co_return;
    const std::optional<QString> openError =
        engine()->open(m_resolvedUrl, {{QByteArrayLiteral("User-Agent"), QByteArray(kUserAgent)}});
    // An error returned by open() itself is shown at once; only errors that arrive through
    // errorOccurred are retried.
    if (openError) {
        m_playbackError = formatUserFriendlyError(*openError);
        streamStateUpdated();
        co_return;
    }
    emit streamOpened();
}

QCoro::Task<void> PlayerSession::_configureBuffering() {
    QPointer<PlayerSession> self(this);
    // One setting at a time, each waiting for the one before. The first error ends the loop, so
    // the settings after it in the table are not applied.
    for (const BufferingProperty &property : kBufferingProperties) {
        if (!self || !self->m_player || self->m_closed)
            co_return;
        QCoro::Task<std::optional<QString>> set = self->m_player->setPropertyText(
            QString::fromLatin1(property.name), QString::fromLatin1(property.value));
        const std::optional<QString> error = co_await set;
        if (error) {
            qCInfo(lcPlayer).noquote() << "Configuración de buffering mpv: " + *error;
            co_return;
        }
    }
}

void PlayerSession::_handleEngineError(const QString &error) {
    // Always logged, even while closing; the text may hold a signed stream URL.
    qCInfo(lcPlayer).noquote() << "[KAVEX Player MPV Log/Error]: " + redactForLog(error);
    if (error.isEmpty() || isTransientNetworkError(error))
        return;
    // With kMaxRetries at 2, the first and second open failures raise the count to 1 and 2 and
    // schedule a new attempt; a third in a row falls through and is shown.
    if (isOpenFailure(error) && m_retryCount < kMaxRetries) {
        ++m_retryCount;
        qCInfo(lcPlayer).noquote()
            << QStringLiteral("[KAVEX Player]: Reintentando apertura de stream (%1/%2)...")
                   .arg(m_retryCount)
                   .arg(kMaxRetries);
        // With this as context, the timer's call is dropped if the session is destroyed first. An
        // error shown in the meantime also cancels the attempt.
        QTimer::singleShot(m_timings.retryDelay, this, [this] {
            if (isShown() && m_playbackError.isEmpty())
                _resolveAndStartStream(false);
        });
        return;
    }
    if (!isShown())
        return;
    m_playbackError = formatUserFriendlyError(error);
    // The error makes showVideo() false, so the wake lock is released even if the engine has not
    // reported a stop.
    updateWakeLock();
    streamStateUpdated();
}

void PlayerSession::retry() {
    _resolveAndStartStream(true);
}

void PlayerSession::signIn() {
    // The session is passed as a parameter and not captured: parameters are copied into the
    // coroutine's frame, while captures would vanish with the temporary lambda at its first
    // suspension.
    [](QPointer<PlayerSession> self) -> QCoro::Task<void> {
        // This part has no QML context of its own: the page stack is found through the screen
        // state that owns it, which the page created.
        PageStack *pages = PageStack::of(self->parent());
        if (!pages) {
            qCWarning(lcPlayer) << "No page stack to open the sign-in page";
            co_return;
        }
        QCoro::Task<QVariant> signInPage =
            pages->push(PageStack::pageUrl(QStringLiteral("screens/auth/LoginScreen.qml")));
        const QVariant account = co_await signInPage;
        // An invalid or null result starts nothing, and the session keeps asking for a sign-in.
        if (self && self->isShown() && account.isValid() && !account.isNull())
            self->_resolveAndStartStream(false);
    }(this);
}

QCoro::Task<void> PlayerSession::_checkSavedResume() {
    // A start position given by the caller wins over the saved one, even one too small to seek to:
    // with 0, playback begins at the start whatever was saved.
    if (m_startPositionMs || m_resumePositionMs)
        co_return;
    QPointer<PlayerSession> self(this);
    QCoro::Task<std::optional<WatchHistoryItem>> lookup =
        WatchHistoryService::instance().getProgress(m_streamUrl, m_mediaId);
    const std::optional<WatchHistoryItem> saved = co_await lookup;
    // Entries at or below 5000 ms, or with a progress() of 0.95 or more, are ignored, so a barely
    // started or nearly finished title plays from the beginning.
    if (!saved || saved->positionMillis <= kMinResumeMs || saved->progress() >= kResumeLimit)
        co_return;
    if (!self || !self->isShown())
        co_return;
    m_resumePositionMs = saved->positionMillis;
    // Does nothing while the duration is unknown; onDuration() then makes the seek.
    _triggerResumeSeek();
}

void PlayerSession::_triggerResumeSeek() {
    if (m_resumeApplied || !m_resumePositionMs || m_duration <= 0)
        return;
    // Set before seekTo(), whose signals could otherwise lead back here and seek twice.
    m_resumeApplied = true;
    seekTo(*m_resumePositionMs);
    // seekTo() has already put the target into m_position, so the message names the resume point
    // and not the old position.
    m_resumeMessage = QStringLiteral("Reanudando desde ") + formatPlayerDuration(m_position);
    m_resumeToastTimer.start();
    emit resumeMessageChanged();
}

// The position is passed on as given, with no limit to the duration here. sought() goes last, when
// listeners can already read the new position.
void PlayerSession::seekTo(qint64 ms) {
    engine()->seek(ms);
    m_position = ms;
    emit positionChanged();
    notifyDerived();
    emit sought(ms);
}

void PlayerSession::_saveCurrentProgress() {
    // A stream that never got going has no duration or position, so closing it does not write an
    // entry at 0.
    if (m_duration <= 0 || m_position <= 0)
        return;
    WatchHistoryItem progress;
    progress.bannerUrl = m_imageUrl.isEmpty() ? std::nullopt : std::optional(m_imageUrl);
    progress.durationMillis = m_duration;
    progress.episodeTitle = m_subtitle.isEmpty() ? std::nullopt : std::optional(m_subtitle);
    progress.genres = m_genres;
    progress.imageUrl = progress.bannerUrl;
    progress.mediaId = m_mediaId;
    progress.positionMillis = m_position;
    progress.rawUrl = m_streamUrl;
    progress.title = m_title;
    progress.type = m_mediaType;
    // Not awaited: the store finishes on its own and swallows its failures.
    WatchHistoryService::instance().saveProgress(progress);
}

void PlayerSession::_close() {
    if (m_closed)
        return;
    // Saved while the session still reads as open; after this nothing changes any more.
    if (m_opened)
        _saveCurrentProgress();
    m_closed = true;
    m_progressSaveTimer.stop();
    m_resumeToastTimer.stop();
    // Disconnected before dispose(), so nothing the engine emits while shutting down reaches the
    // session.
    unsubscribe();
    // The engine object itself lives on in m_player until the session is destroyed.
    if (m_player)
        m_player->dispose();
    m_isPlaying = false;
    updateWakeLock();
    // updateWakeLock() disables only a lock that reads as enabled; this call does it without
    // asking.
    if (WakeLock *wakeLock = m_platform ? m_platform->wakeLock() : nullptr)
        wakeLock->disable();
}

void PlayerSession::dismissNextEpisode() {
    if (!isShown())
        return;
    // The same flag hides the window and stops the automatic hand-over in onPosition().
    // playNextEpisode() does not read it and still works afterwards.
    m_nextEpisodeHandled = true;
    notifyDerived();
}

void PlayerSession::playNextEpisode() {
    if (isShown() && m_hasNextEpisode)
        emit nextEpisodeRequested();
}

void PlayerSession::playPreviousEpisode() {
    if (isShown() && m_hasPreviousEpisode)
        emit previousEpisodeRequested();
}

void PlayerSession::applicationHidden() {
    // m_isPlaying is left alone here; it changes when the engine reports the pause through
    // onPlaying().
    if (isShown() && m_player && m_isPlaying)
        m_player->pause();
}

// ---- What the view shows -------------------------------------------------------------------

bool PlayerSession::showVideo() const {
    return !m_resolvedUrl.isEmpty() && !m_isLoading && !m_needsLogin && m_playbackError.isEmpty();
}

bool PlayerSession::showBufferingSpinner() const {
    const bool blocked = m_isLoading || m_needsLogin || !m_playbackError.isEmpty();
    // Playing with the position still at 0 counts as waiting too, which covers the gap before the
    // first position report.
    return !blocked && (m_isBuffering || (m_isPlaying && m_position == 0));
}

double PlayerSession::playedFraction() const {
    // An unknown duration gives 0 and avoids dividing by zero; a position past the end is held at
    // 1. For example, 30000 of 120000 gives 0.25.
    return m_duration < 1 ? 0.0 : qBound(0.0, double(m_position) / double(m_duration), 1.0);
}

double PlayerSession::bufferedFraction() const {
    return m_duration < 1 ? 0.0 : qBound(0.0, double(m_buffered) / double(m_duration), 1.0);
}

QString PlayerSession::elapsedText() const {
    return formatPlayerDuration(m_position);
}

QString PlayerSession::remainingText() const {
    if (m_duration <= 0)
        return QStringLiteral("--:--");
    return u'-' + formatPlayerDuration(m_duration - m_position);
}

bool PlayerSession::nextEpisodeVisible() const {
    // The window covers the last 20 s: with a duration of 100000 it opens at 80000, and a reported
    // 99000 closes it because onPosition() marks it handled. Anything of 25 s or less never shows
    // it.
    return m_hasNextEpisode && !m_nextEpisodeHandled && m_duration > 25000 &&
           m_position >= m_duration - 20000 && m_position < m_duration;
}

int PlayerSession::nextEpisodeSecondsLeft() const {
    // Whole seconds, rounded down: 12900 ms left gives 12. Before the window the value stays at
    // 20, so notifyDerived() sees no change during normal playback.
    return int(qBound(qint64(0), (m_duration - m_position) / 1000, qint64(20)));
}

PlayerSession::NextEpisodeWindow PlayerSession::nextEpisodeWindow() const {
    // The values are given by position and must follow the order of the struct's fields.
    return {m_nextEpisodeHandled, nextEpisodeVisible(), nextEpisodeSecondsLeft()};
}

QString PlayerSession::_formatDuration(qint64 ms) const {
    return formatPlayerDuration(ms);
}

} // namespace kavex
