#pragma once

#include <QString>
#include <memory>

namespace kavex {
class PluginRegistry;
class Preferences;
class SessionTokenStore;
class WakeLock;
class WindowManager;
class Clipboard;
class PipChannel;
class MediaSession;
} // namespace kavex

namespace kavex::host {

class MainWindow;
class MprisService;

/// The native plug-ins of the host, one object per platform interface the app uses.
struct HostPlugins {
    explicit HostPlugins(MainWindow &window);
    ~HostPlugins();

    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<SessionTokenStore> sessionTokenStore;
    std::unique_ptr<WakeLock> wakeLock;
    std::unique_ptr<WindowManager> windowManager;
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<PipChannel> pipChannel;
    std::unique_ptr<MediaSession> mediaSession;
    std::unique_ptr<MprisService> mpris; // publishes mediaSession
};

/// Hands every plug-in to the app's registry.
void registerHostPlugins(HostPlugins &plugins, PluginRegistry &registry);

} // namespace kavex::host
