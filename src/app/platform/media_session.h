#pragma once

#include <QObject>
#include <QString>

namespace kavex {

/// What the desktop's media controls (media keys, a panel's media widget) see of playback, and
/// what they ask for. The open player writes its state here and answers the requests; the host
/// publishes it where the system has such controls (MPRIS on Linux) and may do nothing else.
/// One per process, owned by the host. UI thread only.
class MediaSession : public QObject {
    Q_OBJECT

public:
    enum class Status { Stopped, Playing, Paused };

    struct Track {
        QString id; // stable for the title being played
        QString title;
        QString subtitle; // the episode's line, or the kind and year of a movie
        QString artUrl;   // http(s) only, or empty
        qint64 lengthMs = 0;
        bool operator==(const Track &) const = default;
    };

    using QObject::QObject;

    /// A player is open: the desktop may show and drive it.
    bool isActive() const { return m_active; }
    void setActive(bool active);
    const Track &track() const { return m_track; }
    void setTrack(const Track &track);
    Status status() const { return m_status; }
    void setStatus(Status status);
    /// Updated on every tick without telling anyone: readers ask for it when they need it.
    qint64 positionMs() const { return m_positionMs; }
    void setPositionMs(qint64 ms) { m_positionMs = ms; }
    /// A jump to `ms` (not the normal progress of playback).
    void reportSeeked(qint64 ms);
    double rate() const { return m_rate; }
    void setRate(double rate);
    /// 0..100.
    double volume() const { return m_volume; }
    void setVolume(double volume);
    bool canGoNext() const { return m_canGoNext; }
    bool canGoPrevious() const { return m_canGoPrevious; }
    void setNavigation(bool canGoNext, bool canGoPrevious);

signals:
    void activeChanged();
    void trackChanged();
    void statusChanged();
    void seeked(qint64 ms);
    void rateChanged();
    void volumeChanged();
    void navigationChanged();

    // Requests from the desktop, for the open player.
    void playRequested();
    void pauseRequested();
    void playPauseRequested();
    void stopRequested();
    void seekRequested(qint64 offsetMs);
    void positionRequested(qint64 ms);
    void nextRequested();
    void previousRequested();
    void raiseRequested();
    void rateRequested(double rate);
    void volumeRequested(double volume);

private:
    bool m_active = false;
    Track m_track;
    Status m_status = Status::Stopped;
    qint64 m_positionMs = 0;
    double m_rate = 1.0;
    double m_volume = 100;
    bool m_canGoNext = false;
    bool m_canGoPrevious = false;
};

} // namespace kavex
