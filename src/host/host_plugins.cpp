#include "host_plugins.h"

#include "core/logging/log_categories.h"
#include "dbus_wake_lock.h"
#include "keychain_token_store.h"
#include "main_window.h"
#include "platform/pip_channel.h"
#include "platform/plugin_registry.h"
#include "qt_window_manager.h"
#include "settings_preferences.h"
#include "system_clipboard.h"

#include <QGuiApplication>
#include <QScreen>
#include <mpv/client.h>

namespace kavex::host {

HostPlugins::HostPlugins(MainWindow &window)
    : preferences(std::make_unique<SettingsPreferences>())
    , sessionTokenStore(std::make_unique<KeychainTokenStore>())
    , wakeLock(std::make_unique<DBusWakeLock>())
    , windowManager(std::make_unique<QtWindowManager>(window))
    , clipboard(std::make_unique<SystemClipboard>())
    , pipChannel(std::make_unique<UnhandledPipChannel>()) {}

HostPlugins::~HostPlugins() = default;

void registerHostPlugins(HostPlugins &plugins, PluginRegistry &registry) {
    const auto registered = [](const char *name) { qCDebug(lcPlatform) << "plug-in" << name; };

    // 1. Video libraries: libmpv is linked into the program; nothing else to do.
    registered("video libraries");
    // 2. Video output: the video item is part of the app's QML module and draws through the
    //    scene graph's OpenGL context, so it needs no native registration.
    registered("video output");
    // 3. Package information.
    registered("package information");
    // 4. Screen information: the window manager centres on the primary screen.
    registered("screen information");
    // 5-7.
    registry.registerPreferences(plugins.preferences.get());
    registered("preferences");
    registry.registerWakeLock(plugins.wakeLock.get());
    registered("wake lock");
    registry.registerWindowManager(plugins.windowManager.get());
    registered("window manager");

    registry.registerSessionTokenStore(plugins.sessionTokenStore.get());
    registry.registerClipboard(plugins.clipboard.get());
    registry.registerPipChannel(plugins.pipChannel.get());
}

} // namespace kavex::host
