#pragma once

#include "data/models/media_item.h"
#include "data/models/season.h"

#include <QList>
#include <QString>
#include <optional>

namespace kavex {

/// Folds the service's one-entry-per-season listing into one title per series or anime. Movies
/// pass through; each series keeps the position of its first entry. Entries belong together
/// when their titles match ignoring case and surrounding spaces.
QList<MediaItem> groupSeriesAndAnime(const QList<MediaItem> &items);
/// The same, reusing the given entries instead of copying them.
QList<MediaItem> groupSeriesAndAnime(QList<MediaItem> &&items);

/// The number in a season label: the first run of digits ("T3" -> 3, "Temporada 10" -> 10);
/// 1 when the label is absent, empty, has no digits or the digits do not fit an int.
int parseSeasonNumber(const std::optional<QString> &label);

/// Order of the season entries of one series: by year when both years are known (> 0) and
/// differ, otherwise by id text. Not a strict weak ordering when known and unknown years mix, so
/// use `sortSeasonEntries` rather than std::sort with it.
bool seasonEntryLess(const MediaItem &a, const MediaItem &b);

/// Sorts into the order insertion sort with `seasonEntryLess` gives, which stays well defined
/// (and deterministic) even where that comparison is inconsistent; in O(n sqrt n), not n².
void sortSeasonEntries(QList<MediaItem> &entries);

/// The season that the entry at `position` (0-based) of a sorted group stands for: a label
/// without a number above 1 is numbered by its position instead.
Season seasonFromEntry(const MediaItem &entry, int position, bool isCurrent);

/// The only season of a title the service gives no season list for: numbered from its own
/// label, and current.
Season singleSeasonOf(const MediaItem &item);

} // namespace kavex
