// Runs the QML view tests offscreen with the real Kavex module and fake platform plug-ins.
// Each test file reaches the fakes through the `TestPlatform` context object.
#include "data/services/image_loader_service.h"
#include "fake_window_manager.h"
#include "picture_fixtures.h"
#include "platform/clipboard.h"
#include "platform/plugin_registry.h"
#include "platform/preferences.h"
#include "presentation/components/window/window_frame_controller.h"
#include "scripted_http_server.h"
#include "startup/qml_engine_setup.h"

#include <QNetworkAccessManager>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>
#include <memory>

using namespace kavex;

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() { QStandardPaths::setTestModeEnabled(true); }

    void qmlEngineAvailable(QQmlEngine *engine) {
        AppConfig config = loadAppConfig(QString(), QProcessEnvironment());
        auto *registry = new PluginRegistry(config, QProcessEnvironment(), engine);
        registry->setAssetsDirectory(QStringLiteral(KAVEX_BIN_DIR "/assets"));
        auto *windowManager = new test::FakeWindowManager(engine);
        registry->registerWindowManager(windowManager);
        registry->registerPreferences(&m_preferences);
        registry->registerClipboard(&m_clipboard);
        setUpQmlEngine(*engine, *registry);
        engine->rootContext()->setContextProperty(QStringLiteral("fakeWindowManager"),
                                                  windowManager);
        engine->rootContext()->setContextProperty(QStringLiteral("testRegistry"), registry);
        engine->rootContext()->setContextProperty(QStringLiteral("frameController"),
                                                  &WindowFrameController::instance());

        // Remote pictures come from a local picture server (see picture_fixtures.h), cached in a
        // temporary directory. Made once, here rather than with Setup: network objects need the
        // application to exist. Every test file gets a fresh engine and shares them.
        if (!m_pictureServer) {
            m_pictureServer = std::make_unique<test::ScriptedHttpServer>();
            m_pictureServer->setResponder(test::pictureResponder());
            m_pictureServer->listen();
            m_network = std::make_unique<QNetworkAccessManager>();
            ImageLoaderService::instance().configure(m_network.get(), m_imageCache.path());
        }
        engine->rootContext()->setContextProperty(QStringLiteral("pictureServerUrl"),
                                                  m_pictureServer->baseUrl());
    }

    void cleanupTestCase() {}

private:
    MemoryPreferences m_preferences;
    MemoryClipboard m_clipboard;
    std::unique_ptr<test::ScriptedHttpServer> m_pictureServer;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QTemporaryDir m_imageCache;
};

QUICK_TEST_MAIN_WITH_SETUP(kavex_qml, Setup)

#include "qml_test_main.moc"
