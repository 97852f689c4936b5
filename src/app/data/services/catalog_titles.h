#pragma once

#include "data/models/media_item.h"
#include "data/models/media_item_list_reader.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace kavex {

/// The titles of a catalogue answer, each with its qualities' order; empty when the body is not
/// JSON, its list is not where `wrapper` says, or one of the list's elements is not an object
/// (one malformed element fails the whole list rather than silently thinning it). Read in one
/// pass over the bytes when `readMediaItemListFast` can, through QJsonDocument otherwise.
QList<MediaItem> readCatalogTitles(const QByteArray &body, MediaListWrapper wrapper);

/// `readCatalogTitles` through QJsonDocument alone, which settles every answer the one-pass
/// reader leaves undecided.
QList<MediaItem> readCatalogTitlesSlowly(const QByteArray &body, MediaListWrapper wrapper);

/// Each element of `array` as a title, with the order of its qualities from `qualityOrders`
/// (`jsonObjectKeyOrders` of the body; `pointer` is the array's place in it); nullopt when an
/// element is not an object.
std::optional<QList<MediaItem>> mediaItemsFromJson(const QJsonArray &array,
                                                   const QHash<QString, QStringList> &qualityOrders,
                                                   QStringView pointer);

} // namespace kavex
