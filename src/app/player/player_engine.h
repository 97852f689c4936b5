#pragma once

#include "player/player_track.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace kavex {

using HttpHeaderList = QList<QPair<QByteArray, QByteArray>>;

/// The playback engine as the player screen drives it. The real one wraps libmpv (MpvPlayer);
/// tests give the screen a scripted one. All calls and signals belong to the UI thread, and no
/// call blocks: commands are queued to the engine, getters answer from values already reported.
///
/// Units: positions and durations in milliseconds, volume 0..100, sizes in pixels (0 while the
/// engine has not reported one).
class PlayerEngine : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the player screen")

public:
    using QObject::QObject;

    /// Sets an engine property from its text form once the engine is initialised. Resumes with
    /// the engine's error text when it refuses, nullopt when the value was taken.
    virtual QCoro::Task<std::optional<QString>> setPropertyText(QString name, QString value) = 0;
    /// Opens `url` and starts playing it at once. Gives the error text when the URL or the
    /// opening is refused before anything is opened; a refusal that comes later arrives as
    /// errorOccurred().
    virtual std::optional<QString> open(const QString &url, const HttpHeaderList &headers) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void playOrPause() = 0;
    virtual void seek(qint64 positionMs) = 0;
    virtual void setVolume(double volume) = 0;
    virtual void setRate(double rate) = 0;
    virtual void setAudioTrack(const PlayerTrack &track) = 0;
    virtual void setSubtitleTrack(const PlayerTrack &track) = 0;

    virtual double volume() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;

    /// Stops playback and lets the engine go; no signal is emitted afterwards.
    virtual void dispose() = 0;

signals:
    void positionChanged(qint64 positionMs);
    void durationChanged(qint64 durationMs);
    void playingChanged(bool playing);
    void bufferingChanged(bool buffering);
    void bufferChanged(qint64 bufferedMs);
    /// The trimmed text of an engine log message that reports a failure, or the engine's
    /// refusal of an opening.
    void errorOccurred(const QString &text);
    void tracksChanged(const kavex::PlayerTrackList &audio,
                       const kavex::PlayerTrackList &subtitles);
    void trackChanged(const kavex::PlayerTrack &audio, const kavex::PlayerTrack &subtitle);
    void rateChanged(double rate);
    void widthChanged(int width);
    void heightChanged(int height);
};

} // namespace kavex
