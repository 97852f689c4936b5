/*
 * Gathers what one recommendation run needs and hands it to `recommend`. `getRecommendations` is a
 * coroutine that waits for the watchlist and then the history, and scores them synchronously once
 * both are there.
 */
#include "data/services/recommendation_service.h"

#include "data/services/profile_service.h"
#include "data/services/recommendation_scoring.h"
#include "data/services/watch_history_service.h"
#include "data/services/watchlist_service.h"

namespace kavex {

RecommendationService::RecommendationService()
    : m_watchlist(&WatchlistService::instance())
    , m_history(&WatchHistoryService::instance())
    , m_profiles(&ProfileService::instance()) {}

RecommendationService &RecommendationService::instance() {
    // Held through a pointer that is not deleted, so no destructor runs at exit while other static
    // objects are being torn down.
    static RecommendationService *service = new RecommendationService();
    return *service;
}

void RecommendationService::configure(WatchlistService *watchlist, WatchHistoryService *history,
                                      ProfileService *profiles) {
    // The services are held as plain pointers and not owned, so one passed in must outlive its use
    // here.
    m_watchlist = watchlist ? watchlist : &WatchlistService::instance();
    m_history = history ? history : &WatchHistoryService::instance();
    m_profiles = profiles ? profiles : &ProfileService::instance();
}

QCoro::Task<RecommendationResult>
RecommendationService::getRecommendations(QList<MediaItem> candidates) {
    RecommendationInputs inputs;
    inputs.kidsOnly = m_profiles->isKidsActive();
    inputs.candidates = std::move(candidates);
    QCoro::Task<QList<MediaItem>> watchlist = m_watchlist->getWatchlist();
    inputs.watchlist = co_await watchlist;
    QCoro::Task<QList<WatchHistoryItem>> history = m_history->getAll();
    inputs.history = co_await history;
    co_return recommend(inputs);
}

} // namespace kavex
