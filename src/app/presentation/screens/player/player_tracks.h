#pragma once

#include "player/player_track.h"
#include "presentation/screens/player/player_track_list_model.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kavex {

class PlayerEngine;
class PlayerSession;
class PluginRegistry;

/// What the stream carries and how it is played back: the picture's size, the audio and
/// subtitle lists with the current track of each, and the playback speed, with the labels the
/// player's chips draw from them.
///
/// Owned by PlayerScreenState, which makes it follow the session's engine while the screen is
/// open. It drives that engine through the session and acts only while the session is shown.
/// Toasts and the track and speed sheets belong to others: it asks for them with signals.
/// UI thread only.
class PlayerTracks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the player screen's state")

    Q_PROPERTY(kavex::PlayerTrackListModel *audioTracks READ audioTrackModel CONSTANT)
    Q_PROPERTY(kavex::PlayerTrackListModel *subtitleTracks READ subtitleTrackModel CONSTANT)
    /// Two or more audio tracks, or any subtitle: the tracks buttons stand out.
    Q_PROPERTY(bool tracksHighlighted READ tracksHighlighted NOTIFY tracksChanged)
    // The engine reports both current tracks at once.
    Q_PROPERTY(
        kavex::PlayerTrack currentAudioTrack READ currentAudioTrack NOTIFY currentTracksChanged)
    Q_PROPERTY(kavex::PlayerTrack currentSubtitleTrack READ currentSubtitleTrack NOTIFY
                   currentTracksChanged)
    Q_PROPERTY(double playbackRate READ playbackRate NOTIFY playbackRateChanged)
    Q_PROPERTY(QString rateText READ rateText NOTIFY playbackRateChanged)
    Q_PROPERTY(int videoWidth READ videoWidth NOTIFY videoSizeChanged)
    Q_PROPERTY(int videoHeight READ videoHeight NOTIFY videoSizeChanged)
    Q_PROPERTY(QString resolutionLabel READ resolutionLabel NOTIFY videoSizeChanged)
    /// The resolution with what the stream carries; follows the size and the lists.
    Q_PROPERTY(QString badgeLabel READ badgeLabel NOTIFY badgeLabelChanged)
    Q_PROPERTY(bool isTrackSheetOpen READ isTrackSheetOpen NOTIFY sheetsChanged)
    Q_PROPERTY(bool isSpeedSheetOpen READ isSpeedSheetOpen NOTIFY sheetsChanged)
    // The track sheet's tiles ({name, detail, selected}), rebuilt after every change.
    Q_PROPERTY(QVariantList audioSheetEntries READ audioSheetEntries NOTIFY sheetEntriesChanged)
    Q_PROPERTY(
        QVariantList subtitleSheetEntries READ subtitleSheetEntries NOTIFY sheetEntriesChanged)
    Q_PROPERTY(QString audioHeading READ audioHeading NOTIFY tracksChanged)
    Q_PROPERTY(bool hasAudio READ hasAudio NOTIFY tracksChanged)
    // The speed sheet's tiles ({value, name, detail}).
    Q_PROPERTY(QVariantList speedEntries READ speedEntries CONSTANT)

public:
    explicit PlayerTracks(PlayerSession *session, QObject *parent = nullptr);

    /// Where a viewer's language choices are kept (the platform's preferences); none keeps
    /// nothing.
    void setPlatform(PluginRegistry *platform) { m_platform = platform; }

    /// Takes the engine's reports until `unsubscribe()`.
    void subscribe(PlayerEngine *engine);
    void unsubscribe();

    const PlayerTrackList &audioTracks() const { return m_audioTracks.tracks(); }
    const PlayerTrackList &subtitleTracks() const { return m_subtitleTracks.tracks(); }
    PlayerTrackListModel *audioTrackModel() { return &m_audioTracks; }
    PlayerTrackListModel *subtitleTrackModel() { return &m_subtitleTracks; }
    PlayerTrack currentAudioTrack() const { return m_currentAudioTrack; }
    PlayerTrack currentSubtitleTrack() const { return m_currentSubtitleTrack; }
    double playbackRate() const { return m_playbackRate; }
    int videoWidth() const { return m_videoWidth; }
    int videoHeight() const { return m_videoHeight; }

    bool tracksHighlighted() const;
    QString rateText() const;
    QString resolutionLabel() const;
    QString badgeLabel() const;
    QString _getVideoResolutionLabel() const { return resolutionLabel(); }
    QString _getVideoBadgeLabel() const { return badgeLabel(); }
    bool isTrackSheetOpen() const { return m_trackSheetOpen; }
    bool isSpeedSheetOpen() const { return m_speedSheetOpen; }
    QVariantList audioSheetEntries() const;
    QVariantList subtitleSheetEntries() const;
    QString audioHeading() const;
    bool hasAudio() const { return m_audioTracks.count() > 0; }
    static QVariantList speedEntries();

    /// Key A: the next audio entry, "Audio: " and its name in the toast.
    Q_INVOKABLE void _cycleAudioTrack();
    /// Key S: the next subtitle choice (off first), "Subtítulos: " and its name in the toast.
    Q_INVOKABLE void _cycleSubtitleTrack();
    /// A tile of the track sheet, by its place in `audioSheetEntries` or `subtitleSheetEntries`.
    /// The sheet stays open.
    Q_INVOKABLE void chooseAudio(int row);
    Q_INVOKABLE void chooseSubtitle(int row);
    /// A tile of the speed sheet: the speed is set and the sheet closes.
    Q_INVOKABLE void chooseSpeed(double speed);
    /// "Cerrar", a click outside or Escape, on either sheet.
    Q_INVOKABLE void closeSheets();

    Q_INVOKABLE void _setSpeed(double speed);
    /// The next speed of `speedList()` (the previous one when `reverse`), wrapping around; from
    /// a speed not on the list, the one after or before 1.0.
    Q_INVOKABLE void _cycleSpeed(bool reverse = false);
    Q_INVOKABLE void _showSpeedSelector();
    Q_INVOKABLE void _showAudioSubtitleSelector();

    static const QList<double> &speedList();

signals:
    void tracksChanged();
    void currentTracksChanged();
    void playbackRateChanged();
    void videoSizeChanged();
    void badgeLabelChanged();
    void sheetsChanged();
    void sheetEntriesChanged();

    /// A short message for the controls' toast.
    void feedbackRequested(const QString &text);
    /// The speed and track sheets (opened by the view).
    void speedSelectorRequested();
    void audioSubtitleSelectorRequested();

private:
    void onTracks(const PlayerTrackList &audio, const PlayerTrackList &subtitles);
    void onTrack(const PlayerTrack &audio, const PlayerTrack &subtitle);
    void onRate(double rate);
    void onWidth(int width);
    void onHeight(int height);
    /// Sets a track in the engine at once (the sheet and toasts do not wait for its event) and
    /// remembers the choice for this title and viewer profile.
    void _applyAudio(const PlayerTrack &track, bool remember);
    void _applySubtitle(const PlayerTrack &track, bool remember);
    /// Once per stream, when its lists arrive: the tracks this viewer chose for this title before.
    void _restoreRememberedChoices();
    QString _titleKey() const;
    QString _profileId() const;
    void _setSheets(bool trackSheet, bool speedSheet);

    PlayerSession *m_session;
    PluginRegistry *m_platform = nullptr;
    QList<QMetaObject::Connection> m_subscriptions;

    PlayerTrackListModel m_audioTracks;
    PlayerTrackListModel m_subtitleTracks;
    PlayerTrack m_currentAudioTrack;
    PlayerTrack m_currentSubtitleTrack;
    double m_playbackRate = 1.0;
    int m_videoWidth = 0;
    int m_videoHeight = 0;
    bool m_trackSheetOpen = false;
    bool m_speedSheetOpen = false;
    bool m_choicesRestored = false;
};

} // namespace kavex
