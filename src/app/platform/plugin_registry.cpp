/*
 * Makes the host's registry object reachable from QML. `installOn` stores its pointer as a dynamic
 * property of the engine, and `create` reads it back when QML asks for the singleton, so
 * `installOn` must run first.
 */
#include "platform/plugin_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlEngine>

namespace kavex {

namespace {
constexpr const char *engineProperty = "_kavexPluginRegistry";
}

// Needs a QCoreApplication to exist already, since the default assets folder comes from
// `applicationDirPath`.
PluginRegistry::PluginRegistry(AppConfig config, const QProcessEnvironment &env, QObject *parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_testMode(env.contains(QStringLiteral("KAVEX_TEST_MODE")))
    , m_assetsDirectory(
          QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets"))) {}

PluginRegistry *PluginRegistry::create(QQmlEngine *engine, QJSEngine *) {
    auto *registry = engine->property(engineProperty).value<PluginRegistry *>();
    Q_ASSERT_X(registry, "Platform", "no plug-in registry installed on this engine");
    // Without this the engine would take ownership of the object and delete the host's registry
    // along with itself.
    QJSEngine::setObjectOwnership(registry, QJSEngine::CppOwnership);
    return registry;
}

void PluginRegistry::installOn(QQmlEngine &engine) {
    engine.setProperty(engineProperty, QVariant::fromValue(this));
}

QUrl PluginRegistry::assetUrl(const QString &relativePath) const {
    return QUrl::fromLocalFile(QDir(m_assetsDirectory).filePath(relativePath));
}

} // namespace kavex
