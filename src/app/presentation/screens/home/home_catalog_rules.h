#pragma once

#include "data/models/media_item.h"

#include <QList>
#include <QString>

namespace kavex::home {

/// Titles shown per type shelf; the rest of the 30 loaded only feed "Para Ti".
inline constexpr int kShelfLength = 15;
/// Titles asked for per type.
inline constexpr int kTypeRequestLimit = 30;

/// Only the animated titles, in order (the kids filter).
QList<MediaItem> keepAnimated(QList<MediaItem> items);

/// The recommendation pool: the lists in order, each id once. Items without an id are dropped;
/// a repeated id keeps the place of its first occurrence and the item seen last.
QList<MediaItem> uniqueById(const QList<QList<MediaItem>> &lists);

/// The home screen's shelf titles, in their normal or kids form.
struct ShelfTitles {
    QString forYou;
    QString top10;
    QString movies;
    QString series;
    QString anime;
};
ShelfTitles shelfTitles(bool kids);

/// Window widths from 720 up are wide.
bool isCompact(qreal windowWidth);

} // namespace kavex::home
