/*
 * Gathers the home screen's lists in one pass, starting the requests first and then collecting the
 * answers into a HomeCatalog, so the waits overlap instead of adding up. Trimming and the animated
 * filter are left to the caller.
 */
#include "presentation/screens/home/home_catalog_source.h"

#include "data/services/api_service.h"
#include "data/services/watch_history_service.h"
#include "presentation/screens/home/home_catalog_rules.h"

namespace kavex {

QCoro::Task<HomeCatalog> HomeCatalogSource::fetch(bool kids) {
    ApiService &api = ApiService::instance();
    const int limit = home::kTypeRequestLimit;
    // Tasks start at once: all six are under way before the first wait.
    QCoro::Task<QList<MediaItem>> hero = api.getHeroItems(kids);
    QCoro::Task<QList<MediaItem>> top10 = api.getTop10Items(kids);
    QCoro::Task<QList<MediaItem>> movies =
        api.getContents(QStringLiteral("movie"), limit, 1, QString(), kids);
    QCoro::Task<QList<MediaItem>> series =
        api.getContents(QStringLiteral("series"), limit, 1, QString(), kids);
    QCoro::Task<QList<MediaItem>> anime =
        api.getContents(QStringLiteral("anime"), limit, 1, QString(), kids);
    QCoro::Task<QList<WatchHistoryItem>> history =
        WatchHistoryService::instance().getContinueWatching();

    HomeCatalog catalog;
    // A task that ended in an exception rethrows it at its co_await, so the caller then gets the
    // exception and no partly filled catalogue.
    catalog.hero = co_await hero;
    catalog.top10 = co_await top10;
    catalog.movies = co_await movies;
    catalog.series = co_await series;
    catalog.anime = co_await anime;
    catalog.continueWatching = co_await history;
    co_return catalog;
}

} // namespace kavex
