#pragma once

#include "data/models/media_item.h"
#include "data/models/recommendation_result.h"

#include <QCoroTask>
#include <QList>

namespace kavex {

class ProfileService;
class WatchHistoryService;
class WatchlistService;

/// The home screen's personal shelf ("Para Ti"), chosen on the device from the titles the home
/// screen already loaded, against the active profile's watchlist and history (see `recommend`).
///
/// A process-wide singleton, created on first use and never destroyed; `configure` points it at
/// other stores (tests). Keeps nothing between runs.
class RecommendationService {
public:
    static RecommendationService &instance();

    /// Null arguments mean the process's own services.
    void configure(WatchlistService *watchlist, WatchHistoryService *history,
                   ProfileService *profiles = nullptr);

    /// `candidates`: every title loaded for the shelves, each id once.
    QCoro::Task<RecommendationResult> getRecommendations(QList<MediaItem> candidates);

private:
    RecommendationService();

    WatchlistService *m_watchlist = nullptr;
    WatchHistoryService *m_history = nullptr;
    ProfileService *m_profiles = nullptr;
};

} // namespace kavex
