/*
 * Turns JSON-shaped maps into catalog and history records wrapped in QVariant, with the list
 * methods passing each element through the single-record ones.
 */
#include "media_records.h"

#include "data/models/media_item.h"
#include "data/models/watch_history_item.h"

#include <QJsonObject>

namespace kavex {

QVariant MediaRecords::mediaItem(const QVariantMap &json) {
    return QVariant::fromValue(MediaItem::fromJson(QJsonObject::fromVariantMap(json)));
}

QVariantList MediaRecords::mediaItems(const QVariantList &jsonList) {
    QVariantList items;
    items.reserve(jsonList.size());
    for (const QVariant &json : jsonList)
        items.append(mediaItem(json.toMap()));
    return items;
}

QVariant MediaRecords::watchHistoryItem(const QVariantMap &json) {
    const auto entry = WatchHistoryItem::fromJson(QJsonObject::fromVariantMap(json));
    return entry ? QVariant::fromValue(*entry) : QVariant();
}

QVariantList MediaRecords::watchHistoryItems(const QVariantList &jsonList) {
    QVariantList entries;
    for (const QVariant &json : jsonList) {
        // An unreadable entry arrives as an invalid QVariant and is dropped, so the result can be
        // shorter than the input and indexes need not match.
        if (QVariant entry = watchHistoryItem(json.toMap()); entry.isValid())
            entries.append(entry);
    }
    return entries;
}

} // namespace kavex
