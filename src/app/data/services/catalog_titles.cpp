/*
 * Turns the body of a catalogue answer into media items. A one-pass reader gets the bytes first;
 * when it gives no answer, the body is decoded as a JSON document, the list is located according
 * to the wrapper, and its elements are converted in order. QJsonObject does not keep keys in the
 * order they were written, so the order of each title's qualities is collected separately from the
 * raw bytes and joined to the items by JSON pointer.
 */
#include "data/services/catalog_titles.h"

#include "data/models/json_key_order.h"
#include "data/services/json_body.h"

#include <QJsonObject>
#include <QJsonValue>

namespace kavex {

QList<MediaItem> readCatalogTitles(const QByteArray &body, MediaListWrapper wrapper) {
    // An empty list inside the optional is a final answer as well; only nullopt leads to the
    // second parse.
    if (std::optional<QList<MediaItem>> items = readMediaItemListFast(body, wrapper))
        return std::move(*items);
    return readCatalogTitlesSlowly(body, wrapper);
}

QList<MediaItem> readCatalogTitlesSlowly(const QByteArray &body, MediaListWrapper wrapper) {
    const std::optional<QJsonValue> json = decodeJsonBody(body, JsonDecoding::Plain);
    if (!json)
        return {};
    // A wrapper object without its list holds no titles; one whose list is not a list is wrong.
    const auto listIn = [&json](QLatin1StringView key) -> std::optional<QJsonArray> {
        const QJsonValue list = json->toObject().value(key);
        // A missing key reads as undefined and becomes an empty array below, while an explicit
        // null is a value that is not a list and is refused.
        if (!list.isUndefined() && !list.isArray())
            return std::nullopt;
        return list.toArray();
    };
    std::optional<QJsonArray> array;
    // Stays empty for a bare array, whose elements then have pointers that start at "/0".
    QStringView pointer;
    switch (wrapper) {
    case MediaListWrapper::ItemsOrList:
        if (json->isObject()) {
            array = listIn(QLatin1StringView("items"));
            pointer = u"/items";
        } else {
            array = json->toArray();
        }
        break;
    case MediaListWrapper::List:
        if (json->isArray())
            array = json->toArray();
        break;
    case MediaListWrapper::Results:
        if (json->isObject()) {
            array = listIn(QLatin1StringView("results"));
            pointer = u"/results";
        }
        break;
    }
    if (!array)
        return {};
    return mediaItemsFromJson(*array, jsonObjectKeyOrders(body, kMediaQualitiesKey), pointer)
        .value_or(QList<MediaItem>());
}

std::optional<QList<MediaItem>> mediaItemsFromJson(const QJsonArray &array,
                                                   const QHash<QString, QStringList> &qualityOrders,
                                                   QStringView pointer) {
    QList<MediaItem> items;
    items.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue element = array.at(i);
        if (!element.isObject())
            return std::nullopt;
        MediaItem item = MediaItem::fromJson(element.toObject());
        if (item.calidades && !qualityOrders.isEmpty()) {
            // The key must match the one built from the body: the third title under "/items" is
            // looked up as "/items/2/" plus the qualities key. A pointer that is not found gives
            // an empty order.
            item.calidadesOrder = qualityOrders.value(
                pointer.toString() + u'/' + QString::number(i) + u'/' + kMediaQualitiesKey);
        }
        items.append(std::move(item));
    }
    return items;
}

} // namespace kavex
