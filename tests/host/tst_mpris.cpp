// The media session on a private session bus as MPRIS clients see it: the name comes with a
// player and goes after it; Identity and DesktopEntry; Metadata; the methods reach the app's
// requests; PropertiesChanged on changes but not for the position; a stale SetPosition is
// ignored.
#include "mpris_service.h"
#include "platform/media_session.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace kavex;
using namespace kavex::host;

namespace {

const QString kName = QStringLiteral("org.mpris.MediaPlayer2.kavex");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

/// Records the PropertiesChanged signals of the player interface.
class ChangeListener : public QObject {
    Q_OBJECT

public:
    // Holds one entry for each accepted signal, with just the names of the properties that
    // changed. The test can then check both how many signals came and what each one carried.
    QList<QStringList> changes;

public slots:
    void onChanged(const QString &interface, const QVariantMap &changed, const QStringList &) {
        // PropertiesChanged names the interface it speaks for in its first argument. The root
        // interface shares this object path, so its changes are dropped here and don't upset the
        // count.
        if (interface == kPlayer)
            changes << changed.keys();
    }
};

/// A call from the desktop's side. The player answers on this same thread, so the test keeps
/// the event loop running while it waits instead of blocking.
QDBusMessage call(QDBusConnection &bus, const QString &interface, const QString &method,
                  const QVariantList &arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(kName, kPath, interface, method);
    message.setArguments(arguments);
    QDBusPendingCall pending = bus.asyncCall(message);
    // The wait gives up after five seconds without failing the test. The reply is then an invalid
    // message with no arguments, which the checks on its content turn into a failure.
    QTest::qWaitFor([&] { return pending.isFinished(); }, 5000);
    return pending.reply();
}

QVariant busProperty(QDBusConnection &bus, const QString &interface, const QString &name) {
    const QDBusMessage reply = call(bus, QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("Get"), {interface, name});
    // Get wraps its result in a D-Bus variant, so it is unwrapped once more. value(0) gives an
    // invalid QVariant when there is no argument, so a failed read ends as a failed comparison and
    // not a crash.
    return reply.arguments().value(0).value<QDBusVariant>().variant();
}

} // namespace

class TestMpris : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // With --nofork the daemon stays the direct child of m_bus, so killing that process ends
        // the bus. --print-address=1 writes the address to standard output, where it is read
        // below.
        m_bus.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"),
                     QStringLiteral("--print-address=1")});
        QVERIFY2(m_bus.waitForStarted(), "dbus-daemon is needed");
        QVERIFY(m_bus.waitForReadyRead(5000));
        m_address = QString::fromLatin1(m_bus.readLine().trimmed());
    }
    void cleanupTestCase() {
        m_bus.kill();
        m_bus.waitForFinished();
    }

    void aPlayerIsPublishedAndDriven() {
        // Qt hands back an existing connection when a name is reused, so the two names matter:
        // they make the app and the desktop separate clients of the bus.
        QDBusConnection appSide = QDBusConnection::connectToBus(m_address, "app");
        QDBusConnection desktop = QDBusConnection::connectToBus(m_address, "desktop");
        QVERIFY(appSide.isConnected() && desktop.isConnected());

        MediaSession session;
        MprisService service(session, appSide);
        QVERIFY(!desktop.interface()->isServiceRegistered(kName).value());

        // The state is set before the session goes active, so the reads below also prove that
        // values set earlier are served once the name appears.
        session.setTrack(
            {"abc123", "Amanecer en Marte", "T1 • E2", "https://img.example/p.jpg", 90000});
        session.setStatus(MediaSession::Status::Playing);
        session.setNavigation(true, false);
        session.setPositionMs(12000);
        session.setActive(true);
        QVERIFY(desktop.interface()->isServiceRegistered(kName).value());

        const QString root = QStringLiteral("org.mpris.MediaPlayer2");
        QCOMPARE(busProperty(desktop, root, "Identity").toString(), QStringLiteral("KAVEX"));
        QCOMPARE(busProperty(desktop, root, "DesktopEntry").toString(),
                 QStringLiteral("site.kavex.app"));
        QCOMPARE(busProperty(desktop, kPlayer, "PlaybackStatus").toString(),
                 QStringLiteral("Playing"));
        // MPRIS counts in microseconds and the session in milliseconds: 12000 becomes 12000000, as
        // the track's 90000 becomes 90000000 in mpris:length.
        QCOMPARE(busProperty(desktop, kPlayer, "Position").toLongLong(), 12000000);
        QVERIFY(busProperty(desktop, kPlayer, "CanGoNext").toBool());
        QVERIFY(!busProperty(desktop, kPlayer, "CanGoPrevious").toBool());

        // Metadata, read as a client does (a{sv} over Properties.Get).
        const QDBusArgument argument =
            busProperty(desktop, kPlayer, "Metadata").value<QDBusArgument>();
        QVariantMap metadata;
        // A map nested in a variant arrives as a QDBusArgument that is not decoded yet, so it is
        // streamed into a map before its keys can be read.
        argument >> metadata;
        QCOMPARE(metadata.value("xesam:title").toString(), QStringLiteral("Amanecer en Marte"));
        QCOMPARE(metadata.value("xesam:album").toString(), QStringLiteral("T1 • E2"));
        QCOMPARE(metadata.value("mpris:artUrl").toString(),
                 QStringLiteral("https://img.example/p.jpg"));
        QCOMPARE(metadata.value("mpris:length").toLongLong(), 90000000);
        const QDBusObjectPath trackId =
            qdbus_cast<QDBusObjectPath>(metadata.value("mpris:trackid"));
        QVERIFY(trackId.path().startsWith("/site/kavex/app/track/"));

        // Methods reach the app as requests.
        QSignalSpy playPause(&session, &MediaSession::playPauseRequested);
        QSignalSpy next(&session, &MediaSession::nextRequested);
        QSignalSpy previous(&session, &MediaSession::previousRequested);
        QSignalSpy seek(&session, &MediaSession::seekRequested);
        QSignalSpy position(&session, &MediaSession::positionRequested);
        QSignalSpy stop(&session, &MediaSession::stopRequested);
        QSignalSpy volume(&session, &MediaSession::volumeRequested);
        call(desktop, kPlayer, "PlayPause");
        call(desktop, kPlayer, "Next");
        call(desktop, kPlayer, "Previous"); // nothing before the first episode
        // The offset is in microseconds and signed: -10000000 reaches the app as -10000 ms, ten
        // seconds back.
        call(desktop, kPlayer, "Seek", {qlonglong(-10000000)});
        call(desktop, kPlayer, "SetPosition",
             {QVariant::fromValue(QDBusObjectPath("/site/kavex/app/track/old")),
              qlonglong(5000000)});
        // This call uses the track id just read from Metadata, so it is the one that counts: a
        // single request, for 30000 ms.
        call(desktop, kPlayer, "SetPosition", {QVariant::fromValue(trackId), qlonglong(30000000)});
        // Volume is a writable property, so a client changes it through Set. The value 0.5 on the
        // bus reaches the app as 50.0.
        call(desktop, "org.freedesktop.DBus.Properties", "Set",
             {kPlayer, QStringLiteral("Volume"), QVariant::fromValue(QDBusVariant(0.5))});
        call(desktop, kPlayer, "Stop");
        // Stop was sent last, after the reply to each earlier call was waited for. Once it has
        // arrived, a count of zero for previous means ignored and not just late.
        QTRY_COMPARE(stop.count(), 1);
        QCOMPARE(playPause.count(), 1);
        QCOMPARE(next.count(), 1);
        QCOMPARE(previous.count(), 0);
        QCOMPARE(seek.first().first().toLongLong(), -10000);
        QCOMPARE(position.count(), 1);
        QCOMPARE(position.first().first().toLongLong(), 30000);
        QCOMPARE(volume.first().first().toDouble(), 50.0);

        // Changes are announced; the position's ticks are not.
        ChangeListener listener;
        QVERIFY(desktop.connect(kName, kPath, "org.freedesktop.DBus.Properties",
                                "PropertiesChanged", &listener,
                                SLOT(onChanged(QString, QVariantMap, QStringList))));
        // The position changes first on purpose: if it were announced, it would take index 0 and
        // push the status change out of its place.
        session.setPositionMs(13000);
        session.setStatus(MediaSession::Status::Paused);
        session.setRate(1.5);
        // The signals cross the bus and are delivered by the event loop, so the count is retried
        // and not read at once.
        QTRY_COMPARE(listener.changes.size(), 2);
        QCOMPARE(listener.changes.at(0), QStringList{"PlaybackStatus"});
        QCOMPARE(listener.changes.at(1), QStringList{"Rate"});

        // The service object is still alive here, so the name has to go because the session became
        // inactive and not through destruction.
        session.setActive(false);
        QVERIFY(!desktop.interface()->isServiceRegistered(kName).value());
    }

    void withoutABusNothingFails() {
        MediaSession session;
        // Nothing listens at this path, so the service gets a connection that is not connected.
        // The calls below must still return normally, and no name may be reported as registered.
        MprisService service(session, QDBusConnection::connectToBus(
                                          QStringLiteral("unix:path=/nonexistent/bus"), "none"));
        session.setActive(true);
        QVERIFY(service.registeredName().isEmpty());
        session.setStatus(MediaSession::Status::Playing);
        session.setActive(false);
    }

private:
    QProcess m_bus;
    QString m_address;
};

QTEST_GUILESS_MAIN(TestMpris)
#include "tst_mpris.moc"
