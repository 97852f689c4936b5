#pragma once

#include "data/models/media_item.h"
#include "data/models/watch_history_item.h"

#include <QCoroTask>
#include <QList>

namespace kavex {

/// Everything the home tab shows, as the service and the history store gave it.
struct HomeCatalog {
    QList<MediaItem> hero;
    QList<MediaItem> top10;
    QList<MediaItem> movies;
    QList<MediaItem> series;
    QList<MediaItem> anime;
    QList<WatchHistoryItem> continueWatching;
};

/// Where the home screen's catalogue comes from: the service and the active profile's history.
/// Keeps no state, so a load that outlives its screen touches nothing of it.
class HomeCatalogSource {
public:
    virtual ~HomeCatalogSource() = default;

    /// Starts the six requests together and resumes when all have answered.
    virtual QCoro::Task<HomeCatalog> fetch(bool kids);
};

} // namespace kavex
