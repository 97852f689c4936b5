#include "startup/main_entry.h"

#include "core/logging/log_categories.h"
#include "platform/plugin_registry.h"
#include "player/mpv_library.h"
#include "startup/qml_engine_setup.h"

#include <QCoreApplication>
#include <QQuickView>
#include <QThreadPool>
#include <mpv/client.h>

namespace kavex {

namespace {

// libmpv and the libraries it pulls in load on another thread while the window's QML loads and
// draws. A library that cannot be loaded, or a core that cannot be created, means playback
// could never work, so the program stops then, as it would have had it failed to link.
void loadVideoEngineAside() {
    QThreadPool::globalInstance()->start([] {
        QString error = mpvlib::load();
        if (error.isEmpty()) {
            if (mpv_handle *probe = mpv_create())
                mpv_destroy(probe);
            else
                error = QStringLiteral("libmpv could not create a player core");
        }
        if (!error.isEmpty()) {
            qCCritical(lcUi).noquote() << "The video engine is unavailable:" << error;
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
            return;
        }
        qCDebug(lcUi) << "libmpv client API" << (mpv_client_api_version() >> 16) << '.'
                      << (mpv_client_api_version() & 0xffff);
    });
}

} // namespace

bool runEntryPoint(PluginRegistry &registry, QQuickView &view) {
    setUpQmlEngine(*view.engine(), registry);

    loadVideoEngineAside();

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
