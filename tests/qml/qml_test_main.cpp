// Runs the QML view tests offscreen with the real Kavex module and fake platform plug-ins.
// Each test file reaches the fakes through the `TestPlatform` context object.
#include "fake_window_manager.h"
#include "platform/clipboard.h"
#include "platform/plugin_registry.h"
#include "platform/preferences.h"
#include "presentation/components/window_frame_controller.h"
#include "qml_engine_setup.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

using namespace kavex;

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        AppConfig config = loadAppConfig(QString(), QProcessEnvironment());
        auto *registry = new PluginRegistry(config, QProcessEnvironment(), engine);
        registry->setAssetsDirectory(QStringLiteral(KAVEX_BIN_DIR "/assets"));
        auto *windowManager = new test::FakeWindowManager(engine);
        registry->registerWindowManager(windowManager);
        registry->registerPreferences(&m_preferences);
        registry->registerClipboard(&m_clipboard);
        setUpQmlEngine(*engine, *registry);
        engine->rootContext()->setContextProperty(QStringLiteral("fakeWindowManager"), windowManager);
        engine->rootContext()->setContextProperty(QStringLiteral("testRegistry"), registry);
        engine->rootContext()->setContextProperty(QStringLiteral("frameController"),
                                                  &WindowFrameController::instance());
    }

    void cleanupTestCase() {}

private:
    MemoryPreferences m_preferences;
    MemoryClipboard m_clipboard;
};

QUICK_TEST_MAIN_WITH_SETUP(kavex_qml, Setup)

#include "qml_test_main.moc"
