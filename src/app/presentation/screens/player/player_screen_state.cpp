// The player's life: opening, stream resolution and engine start, engine events, errors and
// reopenings, resume, progress saving, the hand-over to the next episode, and closing.
#include "presentation/screens/player/player_screen_state.h"

#include "core/logging/log_categories.h"
#include "core/logging/redact.h"
#include "data/models/watch_history_item.h"
#include "data/services/api_service.h"
#include "data/services/watch_history_service.h"
#include "platform/plugin_registry.h"
#include "platform/wake_lock.h"
#include "player/mpv_player.h"
#include "presentation/components/window/window_frame_controller.h"
#include "presentation/navigation/page_stack.h"
#include "presentation/screens/player/player_error_messages.h"
#include "presentation/screens/player/player_labels.h"

#include <QCoreApplication>
#include <QPair>
#include <array>

namespace kavex {

namespace {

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
    {"user-agent", PlayerScreenState::kUserAgent},
}};

} // namespace

PlayerScreenState::PlayerScreenState(QObject *parent)
    : QObject(parent)
    , m_engineFactory([] { return std::make_unique<MpvPlayer>(); }) {
    m_hideControlsTimer.setSingleShot(true);
    m_feedbackTimer.setSingleShot(true);
    m_resumeToastTimer.setSingleShot(true);
    setTimings(m_timings);

    connect(&m_hideControlsTimer, &QTimer::timeout, this, [this] {
        if (!isShown() || m_isDragging)
            return;
        m_showControls = false;
        emit changed();
    });
    connect(&m_feedbackTimer, &QTimer::timeout, this, [this] {
        m_feedbackMessage.clear();
        emit changed();
    });
    connect(&m_resumeToastTimer, &QTimer::timeout, this, [this] {
        m_resumeMessage.clear();
        emit changed();
    });
    // When the program quits with the player open, the closing steps run while the stores and
    // the platform plug-ins still exist (the window, and this page with it, go after them).
    if (QCoreApplication *app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            if (m_opened)
                _close();
        });
    }
    connect(&m_progressSaveTimer, &QTimer::timeout, this, [this] {
        if (isShown() && m_isPlaying)
            _saveCurrentProgress();
    });
}

PlayerScreenState::~PlayerScreenState() {
    if (m_opened)
        _close();
}

void PlayerScreenState::setTimings(const PlayerTimings &timings) {
    m_timings = timings;
    m_hideControlsTimer.setInterval(timings.hideControls);
    m_feedbackTimer.setInterval(timings.feedback);
    m_resumeToastTimer.setInterval(timings.resumeToast);
    m_progressSaveTimer.setInterval(timings.progressSave);
}

void PlayerScreenState::setPlatform(PluginRegistry *platform) {
    if (m_platform == platform)
        return;
    m_platform = platform;
    emit inputsChanged();
}

QVariant PlayerScreenState::startPositionVariant() const {
    return m_startPositionMs ? QVariant(*m_startPositionMs) : QVariant();
}

void PlayerScreenState::setStartPositionVariant(const QVariant &value) {
    bool ok = false;
    const qint64 ms = value.toLongLong(&ok);
    m_startPositionMs = value.isValid() && !value.isNull() && ok ? std::optional(ms) : std::nullopt;
    emit inputsChanged();
}

PlayerEngine *PlayerScreenState::engine() {
    if (!m_player) {
        m_player = m_engineFactory();
        emit playerChanged();
    }
    return m_player.get();
}

void PlayerScreenState::_open() {
    if (m_opened || m_closed)
        return;
    m_opened = true;
    if (m_startPositionMs && *m_startPositionMs > kMinResumeMs)
        m_resumePositionMs = *m_startPositionMs;
    _checkSavedResume();
    subscribe();
    m_progressSaveTimer.start();
    _configureBuffering();
    _resolveAndStartStream(false);
}

void PlayerScreenState::subscribe() {
    PlayerEngine *player = engine();
    m_subscriptions = {
        connect(player, &PlayerEngine::positionChanged, this, &PlayerScreenState::onPosition),
        connect(player, &PlayerEngine::durationChanged, this, &PlayerScreenState::onDuration),
        connect(player, &PlayerEngine::playingChanged, this, &PlayerScreenState::onPlaying),
        connect(player, &PlayerEngine::bufferingChanged, this,
                [this](bool buffering) {
                    m_isBuffering = buffering;
                    emit changed();
                    emit positionChanged();
                }),
        connect(player, &PlayerEngine::bufferChanged, this,
                [this](qint64 ms) {
                    m_buffered = ms;
                    emit positionChanged();
                }),
        connect(player, &PlayerEngine::errorOccurred, this, &PlayerScreenState::_handleEngineError),
        connect(player, &PlayerEngine::tracksChanged, this, &PlayerScreenState::onTracks),
        connect(player, &PlayerEngine::trackChanged, this, &PlayerScreenState::onTrack),
        connect(player, &PlayerEngine::rateChanged, this,
                [this](double rate) {
                    m_playbackRate = rate;
                    emit changed();
                }),
        connect(player, &PlayerEngine::widthChanged, this,
                [this](int width) {
                    if (width > 0) {
                        m_videoWidth = width;
                        emit changed();
                    }
                }),
        connect(player, &PlayerEngine::heightChanged, this,
                [this](int height) {
                    if (height > 0) {
                        m_videoHeight = height;
                        emit changed();
                    }
                }),
    };
}

void PlayerScreenState::unsubscribe() {
    for (const QMetaObject::Connection &connection : std::as_const(m_subscriptions))
        disconnect(connection);
    m_subscriptions.clear();
}

void PlayerScreenState::onPosition(qint64 ms) {
    if (!isShown() || m_isDragging)
        return;
    m_position = ms;
    emit positionChanged();
    if (m_hasNextEpisode && !m_nextEpisodeHandled && m_duration > 25000 &&
        m_position >= m_duration - 1000) {
        m_nextEpisodeHandled = true;
        emit changed();
        emit nextEpisodeRequested();
    }
}

void PlayerScreenState::onDuration(qint64 ms) {
    if (!isShown())
        return;
    m_duration = ms;
    emit changed();
    emit positionChanged();
    if (!m_resumeApplied && m_resumePositionMs)
        _triggerResumeSeek();
}

void PlayerScreenState::onPlaying(bool playing) {
    if (!isShown())
        return;
    m_isPlaying = playing;
    if (playing)
        m_retryCount = 0;
    updateWakeLock();
    emit changed();
    emit positionChanged();
}

void PlayerScreenState::onTracks(const PlayerTrackList &audio, const PlayerTrackList &subtitles) {
    if (!isShown())
        return;
    m_audioTracks = audio;
    m_subtitleTracks = subtitles;
    emit changed();
}

void PlayerScreenState::onTrack(const PlayerTrack &audio, const PlayerTrack &subtitle) {
    if (!isShown())
        return;
    m_currentAudioTrack = audio;
    m_currentSubtitleTrack = subtitle;
    emit changed();
}

void PlayerScreenState::updateWakeLock() {
    WakeLock *wakeLock = m_platform ? m_platform->wakeLock() : nullptr;
    if (!wakeLock)
        return;
    // The display stays awake only while a picture is moving.
    const bool wanted = isShown() && m_isPlaying && showVideo();
    if (wanted && !wakeLock->isEnabled())
        wakeLock->enable();
    else if (!wanted && wakeLock->isEnabled())
        wakeLock->disable();
}

QCoro::Task<void> PlayerScreenState::_resolveAndStartStream(bool isManual) {
    QPointer<PlayerScreenState> self(this);
    const auto shown = [&self] { return self && self->isShown(); };
    if (!shown())
        co_return;
    if (isManual)
        m_retryCount = 0;
    m_isLoading = true;
    m_needsLogin = false;
    m_playbackError.clear();
    updateWakeLock();
    emit changed();

    QCoro::Task<std::optional<QString>> tokenTask = ApiService::instance().getSavedToken();
    const std::optional<QString> token = co_await tokenTask;
    if (!shown())
        co_return;
    if (!token || token->isEmpty()) {
        m_isLoading = false;
        m_needsLogin = true;
        emit changed();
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
        emit changed();
        co_return;
    }

    m_resolvedUrl = *resolution.streamUrl();
    m_isLoading = false;
    emit changed();
    QCoro::Task<void> configure = _configureBuffering();
    co_await configure;
    if (!shown())
        co_return;
    const std::optional<QString> openError =
        engine()->open(m_resolvedUrl, {{QByteArrayLiteral("User-Agent"), QByteArray(kUserAgent)}});
    if (openError) {
        m_playbackError = formatUserFriendlyError(*openError);
        emit changed();
        co_return;
    }
    _resetHideControlsTimer();
}

QCoro::Task<void> PlayerScreenState::_configureBuffering() {
    QPointer<PlayerScreenState> self(this);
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

void PlayerScreenState::_handleEngineError(const QString &error) {
    // Always logged, even while closing; the text may hold a signed stream URL.
    qCInfo(lcPlayer).noquote() << "[KAVEX Player MPV Log/Error]: " + redactForLog(error);
    if (error.isEmpty() || isTransientNetworkError(error))
        return;
    if (isOpenFailure(error) && m_retryCount < kMaxRetries) {
        ++m_retryCount;
        qCInfo(lcPlayer).noquote()
            << QStringLiteral("[KAVEX Player]: Reintentando apertura de stream (%1/%2)...")
                   .arg(m_retryCount)
                   .arg(kMaxRetries);
        QTimer::singleShot(m_timings.retryDelay, this, [this] {
            if (isShown() && m_playbackError.isEmpty())
                _resolveAndStartStream(false);
        });
        return;
    }
    if (!isShown())
        return;
    m_playbackError = formatUserFriendlyError(error);
    updateWakeLock();
    emit changed();
}

void PlayerScreenState::retry() {
    _resolveAndStartStream(true);
}

void PlayerScreenState::signIn() {
    [](QPointer<PlayerScreenState> self) -> QCoro::Task<void> {
        PageStack *pages = PageStack::of(self);
        if (!pages) {
            qCWarning(lcPlayer) << "No page stack to open the sign-in page";
            co_return;
        }
        QCoro::Task<QVariant> signInPage =
            pages->push(PageStack::pageUrl(QStringLiteral("screens/auth/LoginScreen.qml")));
        const QVariant account = co_await signInPage;
        if (self && self->isShown() && account.isValid() && !account.isNull())
            self->_resolveAndStartStream(false);
    }(this);
}

QCoro::Task<void> PlayerScreenState::_checkSavedResume() {
    if (m_startPositionMs || m_resumePositionMs)
        co_return;
    QPointer<PlayerScreenState> self(this);
    QCoro::Task<std::optional<WatchHistoryItem>> lookup =
        WatchHistoryService::instance().getProgress(m_streamUrl, m_mediaId);
    const std::optional<WatchHistoryItem> saved = co_await lookup;
    if (!saved || saved->positionMillis <= kMinResumeMs || saved->progress() >= kResumeLimit)
        co_return;
    if (!self || !self->isShown())
        co_return;
    m_resumePositionMs = saved->positionMillis;
    _triggerResumeSeek();
}

void PlayerScreenState::_triggerResumeSeek() {
    if (m_resumeApplied || !m_resumePositionMs || m_duration <= 0)
        return;
    m_resumeApplied = true;
    engine()->seek(*m_resumePositionMs);
    m_position = *m_resumePositionMs;
    m_resumeMessage = QStringLiteral("Reanudando desde ") + formatPlayerDuration(m_position);
    m_resumeToastTimer.start();
    emit changed();
    emit positionChanged();
}

void PlayerScreenState::_saveCurrentProgress() {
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

void PlayerScreenState::_close() {
    if (m_closed)
        return;
    WindowFrameController::instance().setFullScreen(false);
    // Saved while the state still reads as open; after this nothing changes any more.
    if (m_opened)
        _saveCurrentProgress();
    m_closed = true;
    m_progressSaveTimer.stop();
    m_feedbackTimer.stop();
    m_hideControlsTimer.stop();
    m_resumeToastTimer.stop();
    unsubscribe();
    if (m_isNativeFullscreen)
        setNativeFullscreen(false);
    if (m_player)
        m_player->dispose();
    m_isPlaying = false;
    updateWakeLock();
    if (WakeLock *wakeLock = m_platform ? m_platform->wakeLock() : nullptr)
        wakeLock->disable();
}

// ---- What the view shows -------------------------------------------------------------------

bool PlayerScreenState::showVideo() const {
    return !m_resolvedUrl.isEmpty() && !m_isLoading && !m_needsLogin && m_playbackError.isEmpty();
}

bool PlayerScreenState::showBufferingSpinner() const {
    const bool blocked = m_isLoading || m_needsLogin || !m_playbackError.isEmpty();
    return !blocked && (m_isBuffering || (m_isPlaying && m_position == 0));
}

bool PlayerScreenState::showControlsOverlay() const {
    return !m_isLoading && !m_needsLogin && m_playbackError.isEmpty() && !m_isPipMode;
}

double PlayerScreenState::playedFraction() const {
    return m_duration < 1 ? 0.0 : qBound(0.0, double(m_position) / double(m_duration), 1.0);
}

double PlayerScreenState::seekBarValue() const {
    return m_isDragging ? m_dragValue : playedFraction();
}

double PlayerScreenState::bufferedFraction() const {
    return m_duration < 1 ? 0.0 : qBound(0.0, double(m_buffered) / double(m_duration), 1.0);
}

QString PlayerScreenState::elapsedText() const {
    return formatPlayerDuration(m_position);
}

QString PlayerScreenState::remainingText() const {
    if (m_duration <= 0)
        return QStringLiteral("--:--");
    return u'-' + formatPlayerDuration(m_duration - m_position);
}

QString PlayerScreenState::resolutionLabel() const {
    const int width = m_videoWidth > 0 ? m_videoWidth : (m_player ? m_player->width() : 0);
    const int height = m_videoHeight > 0 ? m_videoHeight : (m_player ? m_player->height() : 0);
    return videoResolutionLabel(width, height);
}

QString PlayerScreenState::badgeLabel() const {
    return videoBadgeLabel(resolutionLabel(), realTrackCount(m_audioTracks),
                           realTrackCount(m_subtitleTracks));
}

QString PlayerScreenState::rateText() const {
    return playbackRateText(m_playbackRate);
}

bool PlayerScreenState::tracksHighlighted() const {
    return realTrackCount(m_audioTracks) >= 2 || realTrackCount(m_subtitleTracks) >= 1;
}

bool PlayerScreenState::nextEpisodeVisible() const {
    return m_hasNextEpisode && !m_nextEpisodeHandled && m_duration > 25000 &&
           m_position >= m_duration - 20000 && m_position < m_duration && !m_isPipMode;
}

int PlayerScreenState::nextEpisodeSecondsLeft() const {
    return int(qBound(qint64(0), (m_duration - m_position) / 1000, qint64(20)));
}

QVariantList PlayerScreenState::audioTracksVariant() const {
    QVariantList list;
    for (const PlayerTrack &track : m_audioTracks)
        list << QVariant::fromValue(track);
    return list;
}

QVariantList PlayerScreenState::subtitleTracksVariant() const {
    QVariantList list;
    for (const PlayerTrack &track : m_subtitleTracks)
        list << QVariant::fromValue(track);
    return list;
}

QString PlayerScreenState::_formatDuration(qint64 ms) const {
    return formatPlayerDuration(ms);
}

} // namespace kavex
