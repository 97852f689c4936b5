#pragma once

#include "player/player_engine.h"

#include <QStringList>

namespace kavex::test {

/// A scripted playback engine: records what the player asked of it and lets a test play the
/// engine's events. Properties are taken at once, except one named in `refusedProperty`, or
/// answered only by releaseReplies() while `holdReplies` is set (like libmpv, a reply still
/// waiting when the engine goes counts as not done); openings are taken unless `openError` is
/// set.
class FakePlayerEngine final : public PlayerEngine {
    Q_OBJECT

public:
    using PlayerEngine::PlayerEngine;

    QCoro::Task<std::optional<QString>> setPropertyText(QString name, QString value) override;
    std::optional<QString> open(const QString &url, const HttpHeaderList &headers) override;
    void play() override { calls << QStringLiteral("play"); }
    void pause() override { calls << QStringLiteral("pause"); }
    void playOrPause() override { calls << QStringLiteral("playOrPause"); }
    void seek(qint64 positionMs) override { seeks << positionMs; }
    void setVolume(double volume) override { m_volume = volume; }
    void setRate(double rate) override { rates << rate; }
    void setAudioTrack(const PlayerTrack &track) override { calls << "aid:" + track.id; }
    void setSubtitleTrack(const PlayerTrack &track) override { calls << "sid:" + track.id; }
    double volume() const override { return m_volume; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    void dispose() override { disposed = true; }

    /// Plays the engine reporting a whole state at once.
    void report(qint64 positionMs, qint64 durationMs, bool playing);
    void setSize(int width, int height);
    /// Answers every property request held so far.
    void releaseReplies() { emit repliesReleased(); }

    QStringList calls;
    QList<QPair<QString, QString>> properties; // in the order set
    QString refusedProperty;
    QStringList openedUrls;
    HttpHeaderList lastHeaders;
    std::optional<QString> openError; // what open() answers: a refused opening
    QList<qint64> seeks;
    QList<double> rates;
    bool disposed = false;
    bool holdReplies = false;
    int heldReplies = 0; // requests held and not yet answered

signals:
    void repliesReleased();

private:
    double m_volume = 100;
    int m_width = 0;
    int m_height = 0;
};

} // namespace kavex::test
