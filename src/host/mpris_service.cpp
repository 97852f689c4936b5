// The media session on the session bus: a name while a player is open, and PropertiesChanged
// for what media widgets show (never for the position, which they ask for).
#include "mpris_service.h"

#include "core/logging/log_categories.h"
#include "mpris_adaptors.h"
#include "platform/media_session.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace kavex::host {

namespace {
const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
} // namespace

MprisService::MprisService(MediaSession &session, QDBusConnection connection)
    : m_session(session)
    , m_connection(std::move(connection)) {
    new MprisRootAdaptor(&m_object, m_session);
    new MprisPlayerAdaptor(&m_object, m_session);

    connect(&m_session, &MediaSession::activeChanged, this, &MprisService::onActiveChanged);
    connect(&m_session, &MediaSession::statusChanged, this,
            [this] { propertiesChanged({QStringLiteral("PlaybackStatus")}); });
    connect(&m_session, &MediaSession::trackChanged, this,
            [this] { propertiesChanged({QStringLiteral("Metadata")}); });
    connect(&m_session, &MediaSession::rateChanged, this,
            [this] { propertiesChanged({QStringLiteral("Rate")}); });
    connect(&m_session, &MediaSession::volumeChanged, this,
            [this] { propertiesChanged({QStringLiteral("Volume")}); });
    connect(&m_session, &MediaSession::navigationChanged, this, [this] {
        propertiesChanged({QStringLiteral("CanGoNext"), QStringLiteral("CanGoPrevious")});
    });
}

MprisService::~MprisService() {
    withdraw();
    if (m_objectRegistered)
        m_connection.unregisterObject(kObjectPath);
}

void MprisService::onActiveChanged() {
    if (m_session.isActive())
        publish();
    else
        withdraw();
}

void MprisService::publish() {
    if (!m_registeredName.isEmpty())
        return;
    if (!m_connection.isConnected()) {
        qCDebug(lcPlatform) << "MPRIS: no session bus";
        return;
    }
    if (!m_objectRegistered) {
        m_objectRegistered = m_connection.registerObject(kObjectPath, &m_object);
        if (!m_objectRegistered) {
            qCInfo(lcPlatform) << "MPRIS: could not register the player object";
            return;
        }
    }
    const QString name = QString::fromLatin1(serviceName);
    const QString instance =
        name + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid());
    for (const QString &candidate : {name, instance}) {
        if (m_connection.registerService(candidate)) {
            m_registeredName = candidate;
            qCInfo(lcPlatform) << "MPRIS: published as" << candidate;
            return;
        }
    }
    qCInfo(lcPlatform) << "MPRIS: the bus refused the player's name";
}

void MprisService::withdraw() {
    if (m_registeredName.isEmpty())
        return;
    m_connection.unregisterService(m_registeredName);
    qCInfo(lcPlatform) << "MPRIS: withdrawn" << m_registeredName;
    m_registeredName.clear();
}

void MprisService::propertiesChanged(const QStringList &names) {
    if (m_registeredName.isEmpty())
        return;
    QVariantMap changed;
    for (const QString &name : names) {
        if (name == u"PlaybackStatus")
            changed.insert(name, mprisPlaybackStatus(m_session));
        else if (name == u"Metadata")
            changed.insert(name, mprisMetadata(m_session));
        else if (name == u"Rate")
            changed.insert(name, m_session.rate());
        else if (name == u"Volume")
            changed.insert(name, m_session.volume() / 100.0);
        else if (name == u"CanGoNext")
            changed.insert(name, m_session.canGoNext());
        else if (name == u"CanGoPrevious")
            changed.insert(name, m_session.canGoPrevious());
    }
    QDBusMessage signal =
        QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    signal << kPlayerInterface << changed << QStringList();
    m_connection.send(signal);
}

} // namespace kavex::host
