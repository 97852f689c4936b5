#include "services_setup.h"

#include "data/services/api_service.h"
#include "data/services/image_loader_service.h"
#include "platform/cache_directory.h"
#include "platform/plugin_registry.h"

namespace kavex {

void configureServices(PluginRegistry &registry, QNetworkAccessManager &network)
{
    ApiService::instance().configure(registry.config(), &network, registry.sessionTokenStore());
    ImageLoaderService::instance().configure(&network, userCacheRoot());
}

} // namespace kavex
