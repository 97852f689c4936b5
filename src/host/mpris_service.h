#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace kavex {
class MediaSession;
}

namespace kavex::host {

class MprisPlayerAdaptor;

/// Publishes the app's media session on the session bus as an MPRIS media player while a player
/// is open ("org.mpris.MediaPlayer2.kavex", or with ".instance<pid>" when another KAVEX holds
/// that name), so that media keys and the desktop's media widgets drive it. Without a session
/// bus it does nothing.
class MprisService final : public QObject {
    Q_OBJECT

public:
    static constexpr const char *serviceName = "org.mpris.MediaPlayer2.kavex";

    explicit MprisService(MediaSession &session,
                          QDBusConnection connection = QDBusConnection::sessionBus());
    ~MprisService() override;

    /// The bus name held now; empty while no player is open.
    QString registeredName() const { return m_registeredName; }

private:
    void onActiveChanged();
    void publish();
    void withdraw();
    /// Tells listeners that these properties of the player interface changed.
    void propertiesChanged(const QStringList &names);

    MediaSession &m_session;
    QDBusConnection m_connection;
    QObject m_object; // carries the two interfaces at /org/mpris/MediaPlayer2
    bool m_objectRegistered = false;
    QString m_registeredName;
};

} // namespace kavex::host
