#pragma once

#include "data/models/media_item.h"

#include <QByteArrayView>
#include <QList>
#include <optional>

namespace kavex {

/// Where a catalogue answer keeps its titles.
enum class MediaListWrapper {
    ItemsOrList, // {"items": [...]} or a bare list
    List,        // a bare list
    Results,     // {"results": [...]}
};

/// A catalogue answer read in one pass over its UTF-8 bytes, with the order of each title's
/// qualities as the text writes them (`calidadesOrder`).
///
/// This reader only takes what it reads exactly as QJsonDocument followed by
/// `MediaItem::fromJson` does. Anything else (a key it reads named twice, escapes in keys, lone
/// surrogates, numbers whose text form it cannot be sure of, deep nesting, invalid UTF-8, any
/// syntax error, a list element that is not an object, an unexpected wrapper) gives nullopt, and
/// the caller reads the answer through QJsonDocument, which decides.
std::optional<QList<MediaItem>> readMediaItemListFast(QByteArrayView utf8,
                                                      MediaListWrapper wrapper);

} // namespace kavex
