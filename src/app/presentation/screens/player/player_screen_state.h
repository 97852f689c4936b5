#pragma once

#include "player/player_engine.h"
#include "player/player_track.h"

#include <QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kavex {

class PluginRegistry;

/// Durations the player screen waits; tests shorten them.
struct PlayerTimings {
    std::chrono::milliseconds progressSave{4000};
    std::chrono::milliseconds hideControls{4000};
    std::chrono::milliseconds feedback{1400};
    std::chrono::milliseconds resumeToast{3000};
    std::chrono::milliseconds retryDelay{1500};
};

/// Everything the full-window player knows and does: it resolves the stream link, configures
/// and drives the engine, reports errors in Spanish and reopens a failed stream twice, resumes
/// from the saved position, saves progress, hands over to the next episode, and carries the
/// controls' state (toasts, auto-hide, seek-bar drag, full screen, keyboard).
///
/// PlayerScreen.qml gives it the inputs, calls `_open()` once it is shown and `_close()` when the
/// page is removed; after `_close()` every late answer, event and timer is dropped. The screen
/// asks its page to close through `closeRequested()`; the episode hand-overs go out as
/// `nextEpisodeRequested()` / `previousEpisodeRequested()` (the caller closes this page and
/// opens the next player).
///
/// UI thread only. Every "rebuild" of the view is one `changed()`; the position, which moves
/// many times a second, has its own `positionChanged()`.
class PlayerScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // Inputs, set before `_open()`.
    Q_PROPERTY(QString title MEMBER m_title NOTIFY inputsChanged)
    Q_PROPERTY(QString subtitle MEMBER m_subtitle NOTIFY inputsChanged)
    Q_PROPERTY(QString streamUrl MEMBER m_streamUrl NOTIFY inputsChanged)
    Q_PROPERTY(QString imageUrl MEMBER m_imageUrl NOTIFY inputsChanged)
    Q_PROPERTY(QString mediaId MEMBER m_mediaId NOTIFY inputsChanged)
    Q_PROPERTY(QString mediaType MEMBER m_mediaType NOTIFY inputsChanged)
    Q_PROPERTY(QString nextEpisodeTitle MEMBER m_nextEpisodeTitle NOTIFY inputsChanged)
    /// Milliseconds; undefined or null when absent.
    Q_PROPERTY(QVariant startPositionMs READ startPositionVariant WRITE setStartPositionVariant
                   NOTIFY inputsChanged)
    Q_PROPERTY(QStringList genres MEMBER m_genres NOTIFY inputsChanged)
    Q_PROPERTY(bool hasNextEpisode MEMBER m_hasNextEpisode NOTIFY inputsChanged)
    Q_PROPERTY(bool hasPreviousEpisode MEMBER m_hasPreviousEpisode NOTIFY inputsChanged)
    Q_PROPERTY(kavex::PluginRegistry *platform READ platform WRITE setPlatform NOTIFY inputsChanged)

    Q_PROPERTY(kavex::PlayerEngine *player READ player NOTIFY playerChanged)

    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool needsLogin READ needsLogin NOTIFY changed)
    Q_PROPERTY(QString resolvedUrl READ resolvedUrl NOTIFY changed)
    Q_PROPERTY(QString playbackError READ playbackError NOTIFY changed)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY changed)
    Q_PROPERTY(bool isBuffering READ isBuffering NOTIFY changed)
    Q_PROPERTY(qint64 position READ position NOTIFY positionChanged)
    Q_PROPERTY(qint64 duration READ duration NOTIFY changed)
    Q_PROPERTY(qint64 buffered READ buffered NOTIFY positionChanged)
    Q_PROPERTY(int videoWidth READ videoWidth NOTIFY changed)
    Q_PROPERTY(int videoHeight READ videoHeight NOTIFY changed)
    Q_PROPERTY(QVariantList audioTracks READ audioTracksVariant NOTIFY changed)
    Q_PROPERTY(QVariantList subtitleTracks READ subtitleTracksVariant NOTIFY changed)
    Q_PROPERTY(kavex::PlayerTrack currentAudioTrack READ currentAudioTrack NOTIFY changed)
    Q_PROPERTY(kavex::PlayerTrack currentSubtitleTrack READ currentSubtitleTrack NOTIFY changed)
    Q_PROPERTY(double playbackRate READ playbackRate NOTIFY changed)
    Q_PROPERTY(bool showControls READ showControls NOTIFY changed)
    Q_PROPERTY(bool isDragging READ isDragging NOTIFY changed)
    Q_PROPERTY(double dragValue READ dragValue NOTIFY positionChanged)
    Q_PROPERTY(bool isNativeFullscreen READ isNativeFullscreen NOTIFY changed)
    Q_PROPERTY(bool isPipMode READ isPipMode NOTIFY changed)
    Q_PROPERTY(QString resumeMessage READ resumeMessage NOTIFY changed)
    Q_PROPERTY(QString feedbackMessage READ feedbackMessage NOTIFY changed)
    Q_PROPERTY(bool nextEpisodeHandled READ nextEpisodeHandled NOTIFY changed)

    // What the view shows, derived from the state above.
    Q_PROPERTY(bool showVideo READ showVideo NOTIFY changed)
    Q_PROPERTY(bool showBufferingSpinner READ showBufferingSpinner NOTIFY positionChanged)
    Q_PROPERTY(bool showControlsOverlay READ showControlsOverlay NOTIFY changed)
    Q_PROPERTY(double seekBarValue READ seekBarValue NOTIFY positionChanged)
    Q_PROPERTY(double bufferedFraction READ bufferedFraction NOTIFY positionChanged)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY positionChanged)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY positionChanged)
    Q_PROPERTY(QString resolutionLabel READ resolutionLabel NOTIFY changed)
    Q_PROPERTY(QString badgeLabel READ badgeLabel NOTIFY changed)
    Q_PROPERTY(QString rateText READ rateText NOTIFY changed)
    Q_PROPERTY(bool tracksHighlighted READ tracksHighlighted NOTIFY changed)
    Q_PROPERTY(bool nextEpisodeVisible READ nextEpisodeVisible NOTIFY positionChanged)
    Q_PROPERTY(int nextEpisodeSecondsLeft READ nextEpisodeSecondsLeft NOTIFY positionChanged)

public:
    using EngineFactory = std::function<std::unique_ptr<PlayerEngine>()>;
    static constexpr auto kUserAgent = "KAVEX-Web-Stream";
    static constexpr int kMaxRetries = 2;
    static constexpr qint64 kMinResumeMs = 5000;
    static constexpr double kResumeLimit = 0.95;

    explicit PlayerScreenState(QObject *parent = nullptr);
    ~PlayerScreenState() override;

    /// The engine made on first use; libmpv's unless a test gives its own. Before `_open()`.
    void setEngineFactory(EngineFactory factory) { m_engineFactory = std::move(factory); }
    void setTimings(const PlayerTimings &timings);
    PluginRegistry *platform() const { return m_platform; }
    void setPlatform(PluginRegistry *platform);

    std::optional<qint64> startPositionMs() const { return m_startPositionMs; }
    void setStartPositionMs(std::optional<qint64> ms) { m_startPositionMs = ms; }

    PlayerEngine *player() const { return m_player.get(); }
    bool isLoading() const { return m_isLoading; }
    bool needsLogin() const { return m_needsLogin; }
    QString resolvedUrl() const { return m_resolvedUrl; }
    QString playbackError() const { return m_playbackError; }
    int retryCount() const { return m_retryCount; }
    bool isPlaying() const { return m_isPlaying; }
    bool isBuffering() const { return m_isBuffering; }
    qint64 position() const { return m_position; }
    qint64 duration() const { return m_duration; }
    qint64 buffered() const { return m_buffered; }
    int videoWidth() const { return m_videoWidth; }
    int videoHeight() const { return m_videoHeight; }
    const PlayerTrackList &audioTracks() const { return m_audioTracks; }
    const PlayerTrackList &subtitleTracks() const { return m_subtitleTracks; }
    PlayerTrack currentAudioTrack() const { return m_currentAudioTrack; }
    PlayerTrack currentSubtitleTrack() const { return m_currentSubtitleTrack; }
    double playbackRate() const { return m_playbackRate; }
    bool showControls() const { return m_showControls; }
    bool isDragging() const { return m_isDragging; }
    double dragValue() const { return m_dragValue; }
    bool isNativeFullscreen() const { return m_isNativeFullscreen; }
    bool isPipMode() const { return m_isPipMode; }
    QString resumeMessage() const { return m_resumeMessage; }
    QString feedbackMessage() const { return m_feedbackMessage; }
    bool nextEpisodeHandled() const { return m_nextEpisodeHandled; }
    std::optional<qint64> resumePositionMs() const { return m_resumePositionMs; }
    bool isClosed() const { return m_closed; }

    bool showVideo() const;
    bool showBufferingSpinner() const;
    bool showControlsOverlay() const;
    double playedFraction() const;
    double seekBarValue() const;
    double bufferedFraction() const;
    QString elapsedText() const;
    QString remainingText() const;
    QString resolutionLabel() const;
    QString badgeLabel() const;
    QString rateText() const;
    bool tracksHighlighted() const;
    bool nextEpisodeVisible() const;
    int nextEpisodeSecondsLeft() const;

    /// The opening steps; once.
    Q_INVOKABLE void _open();
    /// The closing steps; once, also from the destructor when the view never called it.
    Q_INVOKABLE void _close();

    QCoro::Task<void> _resolveAndStartStream(bool isManual = false);
    QCoro::Task<void> _configureBuffering();
    QCoro::Task<void> _checkSavedResume();
    void _triggerResumeSeek();
    void _saveCurrentProgress();
    void _handleEngineError(const QString &error);

    // Buttons and gestures of the view.
    /// "Reintentar": a new resolution and opening with the retry count reset.
    Q_INVOKABLE void retry();
    /// "Iniciar Sesión": the sign-in page, then a new start when it returns an account.
    Q_INVOKABLE void signIn();
    Q_INVOKABLE void requestClose() { emit closeRequested(); }
    Q_INVOKABLE void _togglePlayPause();
    Q_INVOKABLE void _seekRelative(double seconds);
    Q_INVOKABLE void _toggleMute();
    Q_INVOKABLE void _adjustVolume(double step);
    Q_INVOKABLE void _toggleFullscreen();
    Q_INVOKABLE void _toggleControls();
    Q_INVOKABLE void _showControlsTemporarily();
    Q_INVOKABLE void _resetHideControlsTimer();
    Q_INVOKABLE void _showFeedback(const QString &text);
    Q_INVOKABLE void _cycleSpeed(bool reverse = false);
    Q_INVOKABLE void _setSpeed(double speed);
    Q_INVOKABLE void _showSpeedSelector();
    Q_INVOKABLE void _showAudioSubtitleSelector();
    Q_INVOKABLE void seekBarDragStarted(double value);
    Q_INVOKABLE void seekBarDragMoved(double value);
    Q_INVOKABLE void seekBarDragEnded(double value);
    Q_INVOKABLE void dismissNextEpisode();
    Q_INVOKABLE void playNextEpisode();
    Q_INVOKABLE void playPreviousEpisode();
    /// The window went to the background (minimised): playback pauses.
    Q_INVOKABLE void applicationHidden();
    /// One key-down event (Qt::Key); true when the player handled it.
    Q_INVOKABLE bool handleKey(int key, bool isAutoRepeat = false);

    Q_INVOKABLE QString _formatDuration(qint64 ms) const;
    QString _getVideoResolutionLabel() const { return resolutionLabel(); }
    QString _getVideoBadgeLabel() const { return badgeLabel(); }

    static const QList<double> &speedList();

signals:
    void inputsChanged();
    void playerChanged();
    void changed();
    void positionChanged();
    void closeRequested();
    void nextEpisodeRequested();
    void previousEpisodeRequested();
    /// The track and speed sheets (opened by the view).
    void speedSelectorRequested();
    void audioSubtitleSelectorRequested();

private:
    bool isShown() const { return !m_closed; }
    PlayerEngine *engine();
    void subscribe();
    void unsubscribe();
    void updateWakeLock();
    void setNativeFullscreen(bool on);
    QVariant startPositionVariant() const;
    void setStartPositionVariant(const QVariant &value);
    QVariantList audioTracksVariant() const;
    QVariantList subtitleTracksVariant() const;

    void onPosition(qint64 ms);
    void onDuration(qint64 ms);
    void onPlaying(bool playing);
    void onTracks(const PlayerTrackList &audio, const PlayerTrackList &subtitles);
    void onTrack(const PlayerTrack &audio, const PlayerTrack &subtitle);

    // Inputs.
    QString m_title;
    QString m_subtitle;
    QString m_streamUrl;
    QString m_imageUrl;
    QString m_mediaId;
    QString m_mediaType;
    QString m_nextEpisodeTitle;
    std::optional<qint64> m_startPositionMs;
    QStringList m_genres;
    bool m_hasNextEpisode = false;
    bool m_hasPreviousEpisode = false;
    QPointer<PluginRegistry> m_platform;

    EngineFactory m_engineFactory;
    std::unique_ptr<PlayerEngine> m_player;
    QList<QMetaObject::Connection> m_subscriptions;
    PlayerTimings m_timings;
    bool m_opened = false;
    bool m_closed = false;

    bool m_isLoading = true;
    bool m_needsLogin = false;
    QString m_resolvedUrl;
    QString m_playbackError;
    int m_retryCount = 0;
    bool m_isPlaying = false;
    bool m_isBuffering = false;
    qint64 m_position = 0;
    qint64 m_duration = 0;
    qint64 m_buffered = 0;
    int m_videoWidth = 0;
    int m_videoHeight = 0;
    PlayerTrackList m_audioTracks;
    PlayerTrackList m_subtitleTracks;
    PlayerTrack m_currentAudioTrack;
    PlayerTrack m_currentSubtitleTrack;
    double m_playbackRate = 1.0;
    bool m_showControls = true;
    bool m_isDragging = false;
    double m_dragValue = 0;
    bool m_isNativeFullscreen = false;
    bool m_isPipMode = false;
    std::optional<qint64> m_resumePositionMs;
    bool m_resumeApplied = false;
    QString m_resumeMessage;
    QString m_feedbackMessage;
    bool m_nextEpisodeHandled = false;

    QTimer m_hideControlsTimer;
    QTimer m_feedbackTimer;
    QTimer m_resumeToastTimer;
    QTimer m_progressSaveTimer;
};

} // namespace kavex
