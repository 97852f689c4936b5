#include "data/models/watch_history_item.h"

#include "core/constants/media_time.h"
#include "data/models/json_fields.h"

#include <QJsonArray>
#include <cmath>
#include <limits>

namespace kavex {

namespace {

// A position or duration: a number (reals truncated) or null/absent for 0; any other type
// means the stored entry is not ours and the read fails. Numbers out of range (negative,
// non-finite, past kMaxMediaMillis) are brought into it, so the arithmetic on them is safe.
std::optional<qint64> readMillis(const QJsonValue &value) {
    if (value.isNull() || value.isUndefined())
        return 0;
    if (!value.isDouble())
        return std::nullopt;
    if (auto integer = jsonInteger(value))
        return qBound<qint64>(0, *integer, kMaxMediaMillis);
    return qint64(std::trunc(boundedMediaMillis(value.toDouble())));
}

} // namespace

std::optional<WatchHistoryItem> WatchHistoryItem::fromJson(const QJsonObject &json,
                                                           const QDateTime &now) {
    const std::optional<qint64> position = readMillis(json.value(QLatin1String("positionMillis")));
    const std::optional<qint64> duration = readMillis(json.value(QLatin1String("durationMillis")));
    if (!position || !duration)
        return std::nullopt;

    WatchHistoryItem item;
    item.positionMillis = *position;
    item.durationMillis = *duration;
    item.mediaId = jsonText(json.value(QLatin1String("mediaId"))).value_or(QString());
    if (auto title = jsonText(json.value(QLatin1String("title"))))
        item.title = *title;
    if (auto type = jsonText(json.value(QLatin1String("type"))))
        item.type = *type;
    item.imageUrl = jsonText(json.value(QLatin1String("imageUrl")));
    item.bannerUrl = jsonText(json.value(QLatin1String("bannerUrl")));
    item.episodeTitle = jsonText(json.value(QLatin1String("episodeTitle")));
    item.rawUrl = jsonText(json.value(QLatin1String("rawUrl"))).value_or(QString());

    const QJsonValue genres = json.value(QLatin1String("genres"));
    if (genres.isArray())
        item.genres = jsonTextList(genres.toArray());

    const std::optional<QString> updated = jsonText(json.value(QLatin1String("updatedAt")));
    const QDateTime parsed =
        updated ? QDateTime::fromString(*updated, Qt::ISODateWithMs) : QDateTime();
    // Kept in local time, the form it is written in. A time whose local date has no ISO-8601
    // form (past the year 9999, as "9999-12-31T23:00:00-05:00" is) would be written as "" and
    // come back as another time, so it counts as unreadable.
    const QDateTime local = parsed.toLocalTime();
    item.updatedAt = parsed.isValid() && !local.toString(Qt::ISODateWithMs).isEmpty() ? local : now;
    return item;
}

QJsonObject WatchHistoryItem::toJson() const {
    QJsonObject json;
    json.insert(QLatin1String("mediaId"), mediaId);
    json.insert(QLatin1String("title"), title);
    json.insert(QLatin1String("type"), type);
    json.insert(QLatin1String("imageUrl"), jsonNullable(imageUrl));
    json.insert(QLatin1String("bannerUrl"), jsonNullable(bannerUrl));
    json.insert(QLatin1String("episodeTitle"), jsonNullable(episodeTitle));
    json.insert(QLatin1String("rawUrl"), rawUrl);
    json.insert(QLatin1String("positionMillis"), positionMillis);
    json.insert(QLatin1String("durationMillis"), durationMillis);
    json.insert(QLatin1String("genres"), QJsonArray::fromStringList(genres));
    // Local wall-clock time without a zone, the form the service and older entries use.
    json.insert(QLatin1String("updatedAt"), updatedAt.toLocalTime().toString(Qt::ISODateWithMs));
    return json;
}

double WatchHistoryItem::progress() const {
    if (durationMillis < 1)
        return 0.0;
    return qBound(0.0, double(positionMillis) / double(durationMillis), 1.0);
}

std::chrono::milliseconds WatchHistoryItem::remainingDuration() const {
    if (durationMillis <= positionMillis)
        return std::chrono::milliseconds(0);
    // Times read from records are bounded; ones set directly may still be anything.
    qint64 remaining = 0;
    if (qSubOverflow(durationMillis, positionMillis, &remaining))
        remaining = std::numeric_limits<qint64>::max();
    return std::chrono::milliseconds(remaining);
}

} // namespace kavex
