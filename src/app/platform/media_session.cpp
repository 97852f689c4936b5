// The desktop's view of playback: change signals only when something changed.
#include "platform/media_session.h"

namespace kavex {

void MediaSession::setActive(bool active) {
    if (m_active == active)
        return;
    m_active = active;
    // Closing resets these fields without their own signals, so a listener must read them again on
    // `activeChanged`. Rate and volume keep their values.
    if (!active) {
        m_track = {};
        m_status = Status::Stopped;
        m_positionMs = 0;
        m_canGoNext = m_canGoPrevious = false;
    }
    emit activeChanged();
}

void MediaSession::setTrack(const Track &track) {
    if (m_track == track)
        return;
    m_track = track;
    emit trackChanged();
}

void MediaSession::setStatus(Status status) {
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

// Has no equality check, unlike the setters: a jump to the current position is still announced.
void MediaSession::reportSeeked(qint64 ms) {
    m_positionMs = ms;
    emit seeked(ms);
}

void MediaSession::setRate(double rate) {
    if (qFuzzyCompare(m_rate, rate))
        return;
    m_rate = rate;
    emit rateChanged();
}

void MediaSession::setVolume(double volume) {
    // qFuzzyCompare's tolerance shrinks with the smaller value and is nil at 0. Adding 1 keeps it
    // usable there: 0 and 1e-14 count as equal.
    if (qFuzzyCompare(m_volume + 1, volume + 1))
        return;
    m_volume = volume;
    emit volumeChanged();
}

void MediaSession::setNavigation(bool canGoNext, bool canGoPrevious) {
    if (m_canGoNext == canGoNext && m_canGoPrevious == canGoPrevious)
        return;
    m_canGoNext = canGoNext;
    m_canGoPrevious = canGoPrevious;
    emit navigationChanged();
}

} // namespace kavex
