#pragma once

#include "player/player_engine.h"
#include "presentation/screens/player/player_timings.h"

#include <QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

namespace kavex {

class PluginRegistry;

/// The player's playing session: it owns the engine, resolves the stream link, configures and
/// opens the engine, reports errors in Spanish and reopens a failed stream twice, resumes from
/// the saved position, saves progress, keeps the display awake while a picture moves, and hands
/// over to the next episode.
///
/// Owned by PlayerScreenState, which opens and closes it; after `_close()` every late answer,
/// event and timer is dropped. The other parts of the screen read its state, drive the engine it
/// made and check `isShown()` before acting.
///
/// UI thread only. The position, which moves many times a second, has its own signal; the
/// texts and fractions derived from it follow that signal.
class PlayerSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the player screen's state")

    // Inputs, set before the screen opens.
    Q_PROPERTY(QString title MEMBER m_title NOTIFY titleChanged)
    Q_PROPERTY(QString subtitle MEMBER m_subtitle NOTIFY subtitleChanged)
    Q_PROPERTY(QString streamUrl MEMBER m_streamUrl NOTIFY streamUrlChanged)
    Q_PROPERTY(QString imageUrl MEMBER m_imageUrl NOTIFY imageUrlChanged)
    Q_PROPERTY(QString mediaId MEMBER m_mediaId NOTIFY mediaIdChanged)
    Q_PROPERTY(QString mediaType MEMBER m_mediaType NOTIFY mediaTypeChanged)
    Q_PROPERTY(QString nextEpisodeTitle MEMBER m_nextEpisodeTitle NOTIFY nextEpisodeTitleChanged)
    /// Milliseconds; undefined or null when absent.
    Q_PROPERTY(QVariant startPositionMs READ startPositionVariant WRITE setStartPositionVariant
                   NOTIFY startPositionMsChanged)
    Q_PROPERTY(QStringList genres MEMBER m_genres NOTIFY genresChanged)
    Q_PROPERTY(bool hasNextEpisode MEMBER m_hasNextEpisode NOTIFY hasNextEpisodeChanged)
    Q_PROPERTY(bool hasPreviousEpisode MEMBER m_hasPreviousEpisode NOTIFY hasPreviousEpisodeChanged)

    Q_PROPERTY(kavex::PlayerEngine *player READ player NOTIFY playerChanged)

    // Opening the stream; these change together.
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY streamStateChanged)
    Q_PROPERTY(bool needsLogin READ needsLogin NOTIFY streamStateChanged)
    Q_PROPERTY(QString resolvedUrl READ resolvedUrl NOTIFY streamStateChanged)
    Q_PROPERTY(QString playbackError READ playbackError NOTIFY streamStateChanged)
    Q_PROPERTY(bool showVideo READ showVideo NOTIFY streamStateChanged)

    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(bool isBuffering READ isBuffering NOTIFY isBufferingChanged)
    Q_PROPERTY(
        bool showBufferingSpinner READ showBufferingSpinner NOTIFY showBufferingSpinnerChanged)

    // The timeline. A new duration also notifies the position's and the buffer's group, whose
    // texts and fractions depend on it.
    Q_PROPERTY(qint64 position READ position NOTIFY positionChanged)
    Q_PROPERTY(double playedFraction READ playedFraction NOTIFY positionChanged)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY positionChanged)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY positionChanged)
    Q_PROPERTY(qint64 duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(qint64 buffered READ buffered NOTIFY bufferedChanged)
    Q_PROPERTY(double bufferedFraction READ bufferedFraction NOTIFY bufferedChanged)

    Q_PROPERTY(QString resumeMessage READ resumeMessage NOTIFY resumeMessageChanged)

    // The next-episode window; notified only when one of them changes.
    Q_PROPERTY(bool nextEpisodeHandled READ nextEpisodeHandled NOTIFY nextEpisodeChanged)
    Q_PROPERTY(bool nextEpisodeVisible READ nextEpisodeVisible NOTIFY nextEpisodeChanged)
    Q_PROPERTY(int nextEpisodeSecondsLeft READ nextEpisodeSecondsLeft NOTIFY nextEpisodeChanged)

public:
    using EngineFactory = std::function<std::unique_ptr<PlayerEngine>()>;
    static constexpr auto kUserAgent = "KAVEX-Web-Stream";
    static constexpr int kMaxRetries = 2;
    static constexpr qint64 kMinResumeMs = 5000;
    static constexpr double kResumeLimit = 0.95;

    explicit PlayerSession(QObject *parent = nullptr);
    ~PlayerSession() override;

    /// The engine made on first use; libmpv's unless a test gives its own. Before `_open()`.
    void setEngineFactory(EngineFactory factory) { m_engineFactory = std::move(factory); }
    void setTimings(const PlayerTimings &timings);
    /// Where the wake lock comes from; may be null.
    void setPlatform(PluginRegistry *platform) { m_platform = platform; }

    std::optional<qint64> startPositionMs() const { return m_startPositionMs; }
    void setStartPositionMs(std::optional<qint64> ms);
    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    QString mediaId() const { return m_mediaId; }
    QString streamUrl() const { return m_streamUrl; }
    QString imageUrl() const { return m_imageUrl; }
    bool hasNextEpisode() const { return m_hasNextEpisode; }
    bool hasPreviousEpisode() const { return m_hasPreviousEpisode; }

    PlayerEngine *player() const { return m_player.get(); }
    /// The engine, made on first use.
    PlayerEngine *engine();
    bool isOpened() const { return m_opened; }
    bool isClosed() const { return m_closed; }
    /// Not closed yet: the screen still acts on input and events.
    bool isShown() const { return !m_closed; }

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
    QString resumeMessage() const { return m_resumeMessage; }
    bool nextEpisodeHandled() const { return m_nextEpisodeHandled; }
    std::optional<qint64> resumePositionMs() const { return m_resumePositionMs; }

    bool showVideo() const;
    bool showBufferingSpinner() const;
    double playedFraction() const;
    double bufferedFraction() const;
    QString elapsedText() const;
    QString remainingText() const;
    bool nextEpisodeVisible() const;
    int nextEpisodeSecondsLeft() const;

    /// The opening steps; once.
    void _open();
    /// The closing steps; once. Saves the position when the session was opened.
    void _close();

    QCoro::Task<void> _resolveAndStartStream(bool isManual = false);
    QCoro::Task<void> _configureBuffering();
    QCoro::Task<void> _checkSavedResume();
    void _triggerResumeSeek();
    void _saveCurrentProgress();
    void _handleEngineError(const QString &error);

    /// The engine goes to `ms` and the position shows it at once, before the engine reports.
    void seekTo(qint64 ms);
    /// While held (the seek bar is being dragged) the engine's positions are not taken, so the
    /// bar does not jump back under the finger.
    void setPositionHeld(bool held) { m_positionHeld = held; }

    /// "Reintentar": a new resolution and opening with the retry count reset.
    Q_INVOKABLE void retry();
    /// "Iniciar Sesión": the sign-in page, then a new start when it returns an account.
    Q_INVOKABLE void signIn();
    Q_INVOKABLE void dismissNextEpisode();
    Q_INVOKABLE void playNextEpisode();
    Q_INVOKABLE void playPreviousEpisode();
    /// The window went to the background (minimised): playback pauses.
    Q_INVOKABLE void applicationHidden();

    Q_INVOKABLE QString _formatDuration(qint64 ms) const;

signals:
    void titleChanged();
    void subtitleChanged();
    void streamUrlChanged();
    void imageUrlChanged();
    void mediaIdChanged();
    void mediaTypeChanged();
    void nextEpisodeTitleChanged();
    void startPositionMsChanged();
    void genresChanged();
    void hasNextEpisodeChanged();
    void hasPreviousEpisodeChanged();

    void playerChanged();
    void streamStateChanged();
    void isPlayingChanged();
    void isBufferingChanged();
    void showBufferingSpinnerChanged();
    void positionChanged();
    void durationChanged();
    void bufferedChanged();
    void resumeMessageChanged();
    void nextEpisodeChanged();

    /// The engine took the stream; the controls start counting down to hiding.
    void streamOpened();
    /// A jump to `ms` was asked of the engine (not the normal progress of playback).
    void sought(qint64 ms);
    void nextEpisodeRequested();
    void previousEpisodeRequested();

private:
    struct NextEpisodeWindow {
        bool handled = false;
        bool visible = false;
        int secondsLeft = 0;
        friend bool operator==(const NextEpisodeWindow &, const NextEpisodeWindow &) = default;
    };

    void subscribe();
    void unsubscribe();
    void updateWakeLock();
    void streamStateUpdated();
    /// Notifies the derived values that changed since they were last notified.
    void notifyDerived();
    NextEpisodeWindow nextEpisodeWindow() const;
    QVariant startPositionVariant() const;
    void setStartPositionVariant(const QVariant &value);

    void onPosition(qint64 ms);
    void onDuration(qint64 ms);
    void onPlaying(bool playing);
    void onBuffering(bool buffering);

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
    bool m_positionHeld = false;
    std::optional<qint64> m_resumePositionMs;
    bool m_resumeApplied = false;
    QString m_resumeMessage;
    bool m_nextEpisodeHandled = false;

    // The derived values as last notified.
    bool m_notifiedSpinner = false;
    NextEpisodeWindow m_notifiedNextEpisode;

    QTimer m_resumeToastTimer;
    QTimer m_progressSaveTimer;
};

} // namespace kavex
