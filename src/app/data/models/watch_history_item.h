#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

namespace kavex {

/// One watch-progress entry of a viewer profile. Stored locally and mirrored to the service in
/// the same JSON shape.
struct WatchHistoryItem {
    Q_GADGET
    Q_PROPERTY(QString mediaId MEMBER mediaId)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString imageUrl READ imageUrlText)
    Q_PROPERTY(QString bannerUrl READ bannerUrlText)
    Q_PROPERTY(QString episodeTitle READ episodeTitleText)
    Q_PROPERTY(QString rawUrl MEMBER rawUrl)
    Q_PROPERTY(qint64 positionMillis MEMBER positionMillis)
    Q_PROPERTY(qint64 durationMillis MEMBER durationMillis)
    Q_PROPERTY(QStringList genres MEMBER genres)
    Q_PROPERTY(QDateTime updatedAt MEMBER updatedAt)
    Q_PROPERTY(double progress READ progress)

public:
    QString mediaId; // same for every episode of a series
    QString title = QStringLiteral("Sin título");
    QString type = QStringLiteral("movie");
    std::optional<QString> imageUrl;
    std::optional<QString> bannerUrl;
    std::optional<QString> episodeTitle; // second line: episode title, or type and year
    QString rawUrl;                      // the stream link played; main key of the entry
    qint64 positionMillis = 0;
    qint64 durationMillis = 0;
    QStringList genres;
    QDateTime updatedAt; // local time

    /// None when "positionMillis" or "durationMillis" is neither a number nor null; numbers are
    /// kept within 0..kMaxMediaMillis (non-finite ones are 0). `now` stands in for a missing or
    /// unreadable "updatedAt".
    static std::optional<WatchHistoryItem>
    fromJson(const QJsonObject &json, const QDateTime &now = QDateTime::currentDateTime());
    /// All eleven keys; absent values as null; "updatedAt" as local ISO-8601 with fractional
    /// seconds and no zone.
    QJsonObject toJson() const;

    /// Watched share, 0..1; 0 when the duration is unknown.
    double progress() const;
    /// Never below zero.
    std::chrono::milliseconds remainingDuration() const;

    QString imageUrlText() const { return imageUrl.value_or(QString()); }
    QString bannerUrlText() const { return bannerUrl.value_or(QString()); }
    QString episodeTitleText() const { return episodeTitle.value_or(QString()); }

    friend bool operator==(const WatchHistoryItem &, const WatchHistoryItem &) = default;
};

} // namespace kavex

Q_DECLARE_METATYPE(kavex::WatchHistoryItem)
