#include "startup/services_setup.h"

#include "data/services/api_service.h"
#include "data/services/image_loader_service.h"
#include "data/services/profile_service.h"
#include "data/services/recommendation_service.h"
#include "data/services/watch_history_service.h"
#include "data/services/watchlist_service.h"
#include "platform/cache_directory.h"
#include "platform/plugin_registry.h"

namespace kavex {

void configureServices(PluginRegistry &registry, QNetworkAccessManager &network) {
    ApiService::instance().configure(registry.config(), &network, registry.sessionTokenStore());
    ImageLoaderService::instance().configure(&network, userCacheRoot());

    ApiService &api = ApiService::instance();
    ProfileService &profiles = ProfileService::instance();
    profiles.configure(registry.preferences(), &api);
    WatchHistoryService::instance().configure(registry.preferences(), &api, &profiles);
    WatchlistService::instance().configure(registry.preferences(), &api, &profiles);
    RecommendationService::instance().configure(&WatchlistService::instance(),
                                                &WatchHistoryService::instance(), &profiles);
}

} // namespace kavex
