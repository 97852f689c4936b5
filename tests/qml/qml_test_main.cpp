// Runs the QML view tests offscreen with the real Kavex module and fake platform plug-ins.
// Each test file reaches the fakes through the `TestPlatform` context object. Any QML warning
// (a failed binding, an unknown property, a type error) fails the run, even when every test
// function passed: such a warning is a view that silently shows the wrong thing.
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
#include <cstdio>
#include <memory>

using namespace kavex;

namespace {

QStringList qmlWarnings;
QtMessageHandler previousHandler = nullptr;

// QML reports its warnings under the "qml" and "js" categories, or as a message that starts with
// the file it comes from.
bool isQmlWarning(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type == QtDebugMsg || type == QtInfoMsg)
        return false;
    const QLatin1String category(context.category ? context.category : "");
    return category == QLatin1String("qml") || category == QLatin1String("js") ||
           message.startsWith(QLatin1String("qrc:")) || message.startsWith(QLatin1String("file:"));
}

void recordQmlWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (isQmlWarning(type, context, message))
        qmlWarnings.append(message);
    previousHandler(type, context, message);
}

} // namespace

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
        engine->rootContext()->setContextProperty(QStringLiteral("pictureServer"),
                                                  m_pictureServer.get());
    }

    void cleanupTestCase() {}

private:
    MemoryPreferences m_preferences;
    MemoryClipboard m_clipboard;
    std::unique_ptr<test::ScriptedHttpServer> m_pictureServer;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QTemporaryDir m_imageCache;
};

int main(int argc, char **argv) {
    QTEST_SET_MAIN_SOURCE_PATH
    previousHandler = qInstallMessageHandler(recordQmlWarnings);
    Setup setup;
    const int failures = quick_test_main_with_setup(argc, argv, "kavex_qml", nullptr, &setup);
    if (!qmlWarnings.isEmpty()) {
        std::fprintf(stderr, "FAIL: %lld QML warning(s) during the run:\n",
                     static_cast<long long>(qmlWarnings.size()));
        for (const QString &warning : std::as_const(qmlWarnings))
            std::fprintf(stderr, "  %s\n", qPrintable(warning));
        return failures == 0 ? 1 : failures;
    }
    return failures;
}

#include "qml_test_main.moc"
