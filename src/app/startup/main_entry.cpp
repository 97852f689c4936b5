#include "startup/main_entry.h"

#include "core/logging/log_categories.h"
#include "platform/plugin_registry.h"
#include "startup/qml_engine_setup.h"

#include <QQuickView>
#include <mpv/client.h>

namespace kavex {

bool runEntryPoint(PluginRegistry &registry, QQuickView &view) {
    setUpQmlEngine(*view.engine(), registry);

    // Linking already guarantees libmpv loads; a core that cannot be created means playback
    // could never work, so the start stops here.
    mpv_handle *probe = mpv_create();
    if (!probe) {
        qCCritical(lcUi) << "libmpv could not create a player core";
        return false;
    }
    mpv_destroy(probe);
    qCDebug(lcUi) << "libmpv client API" << (mpv_client_api_version() >> 16) << '.'
                  << (mpv_client_api_version() & 0xffff);

    WindowManager *windowManager = registry.windowManager();
    Q_ASSERT(windowManager);
    windowManager->ensureInitialized();
    WindowOptions options;
    options.title = QStringLiteral("KAVEX");
    options.size = QSize(1280, 720);
    options.minimumSize = QSize(850, 500);
    windowManager->waitUntilReadyToShow(options);
    windowManager->show();
    windowManager->focus();

    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Kavex/presentation/KavexApp.qml")));
    if (view.status() == QQuickView::Error) {
        for (const auto &error : view.errors())
            qCCritical(lcUi).noquote() << error.toString();
        return false;
    }
    return true;
}

} // namespace kavex
