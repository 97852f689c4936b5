#include "startup/qml_engine_setup.h"

#include "platform/plugin_registry.h"
#include "presentation/components/avatar/inline_image_provider.h"
#include "presentation/components/images/icon_image_provider.h"
#include "startup/qml_network_policy.h"

#include <QDir>
#include <QQmlEngine>

namespace kavex {

void setUpQmlEngine(QQmlEngine &engine, PluginRegistry &registry) {
    // Before anything loads: the engine makes its network managers on first use.
    engine.setNetworkAccessManagerFactory(&QmlNetworkPolicy::instance());
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.addImageProvider(
        QStringLiteral("icon"),
        new IconImageProvider(QDir(registry.assetsDirectory()).filePath(QStringLiteral("icons"))));
    engine.addImageProvider(QLatin1String(InlineImageProvider::providerId),
                            new InlineImageProvider);
    registry.installOn(engine);
}

} // namespace kavex
