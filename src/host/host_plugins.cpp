#include "host_plugins.h"

#include "core/logging/log_categories.h"
#include "dbus_wake_lock.h"
#include "keychain_token_store.h"
#include "main_window.h"
#include "mpris_service.h"
#include "platform/media_session.h"
#include "platform/pip_channel.h"
#include "platform/plugin_registry.h"
#include "qt_window_manager.h"
#include "settings_preferences.h"
#include "system_clipboard.h"
#include "window_pip_channel.h"

#include <QGuiApplication>
#include <QScreen>

namespace kavex::host {

HostPlugins::HostPlugins(MainWindow &window)
    : preferences(std::make_unique<SettingsPreferences>())
    , sessionTokenStore(std::make_unique<KeychainTokenStore>(preferences.get()))
    , wakeLock(std::make_unique<DBusWakeLock>())
    , windowManager(std::make_unique<QtWindowManager>(window))
    , clipboard(std::make_unique<SystemClipboard>())
    , pipChannel(std::make_unique<WindowPipChannel>(window))
    , mediaSession(std::make_unique<MediaSession>())
    , mpris(std::make_unique<MprisService>(*mediaSession)) {}

HostPlugins::~HostPlugins() = default;

void registerHostPlugins(HostPlugins &plugins, PluginRegistry &registry) {
    // libmpv is loaded by the app itself and the video item is part of the app's QML module, so
    // video needs no plug-in of its own; the window manager finds the screen itself.
    registry.registerPreferences(plugins.preferences.get());
    registry.registerWakeLock(plugins.wakeLock.get());
    registry.registerWindowManager(plugins.windowManager.get());
    registry.registerSessionTokenStore(plugins.sessionTokenStore.get());
    registry.registerClipboard(plugins.clipboard.get());
    registry.registerPipChannel(plugins.pipChannel.get());
    registry.registerMediaSession(plugins.mediaSession.get());
    qCDebug(lcPlatform) << "plug-ins registered";
}

} // namespace kavex::host
