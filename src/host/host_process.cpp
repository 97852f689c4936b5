#include "host_process.h"

#include "allocator_tuning.h"
#include "core/config/app_config.h"
#include "core/logging/log_categories.h"
#include "e2e_probe.h"
#include "host_plugins.h"
#include "main_window.h"
#include "platform/plugin_registry.h"
#include "scene_graph_setup.h"
#include "startup/main_entry.h"
#include "startup/services_setup.h"

#include <QDir>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QQuickWindow>
#include <QTimer>
#include <clocale>
#include <cstdio>

namespace kavex::host {

namespace {

// The build tree keeps the pictures beside the program; an installed one keeps them with the
// prefix's data, since bin/ holds programs only.
QString assetsDirectory() {
    const QDir programDir(QCoreApplication::applicationDirPath());
    if (programDir.exists(QStringLiteral("assets")))
        return programDir.filePath(QStringLiteral("assets"));
    return QDir::cleanPath(programDir.filePath(QStringLiteral("../share/kavex/assets")));
}

} // namespace

int run(int argc, char *argv[]) {
    tuneAllocator();
    setUpSceneGraph();
    // The names place the per-user files Qt derives from them (the image cache lives in
    // ~/.cache/kavex/KAVEX): renaming the application would strand its users' data. Task bars
    // group the window with the installed assets/site.kavex.app.desktop by the desktop file
    // name (the Wayland app id) and, on X11, by the window class, which is the application
    // name: the entry's StartupWMClass.
    QGuiApplication::setApplicationName(QStringLiteral("KAVEX"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("KAVEX"));
    QGuiApplication::setOrganizationName(QStringLiteral("kavex"));
    QGuiApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    QGuiApplication::setDesktopFileName(QStringLiteral("site.kavex.app"));

    QGuiApplication app(argc, argv);
    // libmpv parses numbers with the C locale.
    std::setlocale(LC_NUMERIC, "C");

    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString configPath = configFilePath(env);
    AppConfig config = loadAppConfig(configPath, env);
    if (!config.isValid()) {
        std::fprintf(stderr, "KAVEX: %s\n(%s)\n", qPrintable(config.error), qPrintable(configPath));
        std::fflush(stderr);
    }

    // Declared before the window: pages that save on their way out (the player's last
    // position) still find the network when the window goes.
    PluginRegistry registry(std::move(config), env);
    registry.setAssetsDirectory(assetsDirectory());
    QNetworkAccessManager network;
    MainWindow window;
    HostPlugins plugins(window);
    registerHostPlugins(plugins, registry);
    configureServices(registry, network);

    std::unique_ptr<E2eProbe> probe = E2eProbe::startIfRequested(env, window);

    if (!runEntryPoint(registry, window))
        return 1;
    if (env.contains(QStringLiteral("KAVEX_QUIT_AFTER_FIRST_FRAME"))) {
        // For the start-up benchmark: report the first drawn frame of the mounted app and leave.
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &app,
            [] {
                std::printf("first-frame\n");
                std::fflush(stdout);
                QTimer::singleShot(0, qApp, &QGuiApplication::quit);
            },
            Qt::SingleShotConnection);
    }
    const int code = app.exec();
    // The pages go first, while the plug-ins they write through are still there.
    window.setSource(QUrl());
    return code;
}

} // namespace kavex::host
