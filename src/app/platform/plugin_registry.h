#pragma once

#include "core/config/app_config.h"
#include "platform/window_manager.h"

#include <QObject>
#include <QProcessEnvironment>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace kavex {

class Preferences;
class SessionTokenStore;
class WakeLock;
class Clipboard;
class PipChannel;
class MediaSession;

/// What the host hands the app at start: the settings and one object per native plug-in.
/// QML reaches it as the singleton `Platform` of the engine it was installed on; C++ receives
/// the pieces it needs through its own setup calls. The registry does not own the plug-ins.
class PluginRegistry : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Platform)
    QML_SINGLETON
    Q_PROPERTY(kavex::WindowManager *windowManager READ windowManager CONSTANT)
    Q_PROPERTY(bool testMode READ testMode CONSTANT)
    Q_PROPERTY(QString configError READ configError CONSTANT)
    Q_PROPERTY(QString serviceBaseUrl READ serviceBaseUrl CONSTANT)

public:
    explicit PluginRegistry(
        AppConfig config, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
        QObject *parent = nullptr);

    /// The registry installed on `engine` (see installOn); used by QML to build the singleton.
    static PluginRegistry *create(QQmlEngine *engine, QJSEngine *);
    void installOn(QQmlEngine &engine);

    void registerPreferences(Preferences *p) { m_preferences = p; }
    void registerSessionTokenStore(SessionTokenStore *s) { m_tokenStore = s; }
    void registerWakeLock(WakeLock *w) { m_wakeLock = w; }
    void registerWindowManager(WindowManager *w) { m_windowManager = w; }
    void registerClipboard(Clipboard *c) { m_clipboard = c; }
    void registerPipChannel(PipChannel *c) { m_pipChannel = c; }
    void registerMediaSession(MediaSession *s) { m_mediaSession = s; }
    /// Folder that holds images/ and icons/ (beside the program by default).
    void setAssetsDirectory(const QString &dir) { m_assetsDirectory = dir; }

    const AppConfig &config() const { return m_config; }
    Preferences *preferences() const { return m_preferences; }
    SessionTokenStore *sessionTokenStore() const { return m_tokenStore; }
    WakeLock *wakeLock() const { return m_wakeLock; }
    WindowManager *windowManager() const { return m_windowManager; }
    Clipboard *clipboard() const { return m_clipboard; }
    PipChannel *pipChannel() const { return m_pipChannel; }
    MediaSession *mediaSession() const { return m_mediaSession; }
    QString assetsDirectory() const { return m_assetsDirectory; }

    /// The desktop frame is off whenever KAVEX_TEST_MODE is present, whatever its value.
    bool testMode() const { return m_testMode; }
    QString configError() const { return m_config.error; }
    QString serviceBaseUrl() const { return m_config.serviceBaseUrl; }

    /// File URL of an asset shipped beside the program, e.g. "images/icon.svg".
    Q_INVOKABLE QUrl assetUrl(const QString &relativePath) const;

private:
    AppConfig m_config;
    bool m_testMode = false;
    QString m_assetsDirectory;
    Preferences *m_preferences = nullptr;
    SessionTokenStore *m_tokenStore = nullptr;
    WakeLock *m_wakeLock = nullptr;
    WindowManager *m_windowManager = nullptr;
    Clipboard *m_clipboard = nullptr;
    PipChannel *m_pipChannel = nullptr;
    MediaSession *m_mediaSession = nullptr;
};

} // namespace kavex
