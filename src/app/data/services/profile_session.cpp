/*
 * Loads the profiles to the end, then syncs the watch history and the watchlist.
 */
#include "data/services/profile_session.h"

#include "data/services/profile_service.h"
#include "data/services/watch_history_service.h"
#include "data/services/watchlist_service.h"

namespace kavex {

QCoro::Task<void> startProfileSession() {
    QCoro::Task<QList<AccountProfile>> profiles = ProfileService::instance().loadProfiles();
    co_await profiles;
    // Both syncs start before either is awaited, so their waits overlap instead of adding up.
    QCoro::Task<QList<WatchHistoryItem>> history = WatchHistoryService::instance().syncWithServer();
    QCoro::Task<QList<MediaItem>> watchlist = WatchlistService::instance().syncWithServer();
    co_await history;
    co_await watchlist;
}

} // namespace kavex
