// The real program on a private session bus: while a title plays it is an MPRIS media player
// with the title in its metadata, PlayPause from the bus pauses it, and the name goes when the
// player closes.
#include "app_process.h"
#include "demo_service_process.h"
#include "service_calls.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

using namespace kavex::test;

namespace {
// The name is used in two ways: its presence on the bus shows whether a player is open, and it is
// the address for the property reads and the PlayPause call.
const QString kName = QStringLiteral("org.mpris.MediaPlayer2.kavex");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
} // namespace

class TestMediaKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
        // With --nofork the daemon stays this QProcess's own child, so kill() reaches it.
        // --print-address=1 writes the bus address to standard output, where m_bus can read it.
        m_bus.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"),
                     QStringLiteral("--print-address=1")});
        QVERIFY(m_bus.waitForStarted() && m_bus.waitForReadyRead(5000));
        // The address line ends with a newline, which must not become part of the address given to
        // the program.
        m_address = QString::fromLatin1(m_bus.readLine().trimmed());
    }
    void cleanupTestCase() {
        m_service.stop();
        m_bus.kill();
        m_bus.waitForFinished();
    }

    void theOpenPlayerIsAMediaPlayerOnTheBus() {
        ServiceCalls service(m_service.url(), m_service.demoToken());
        QCOMPARE(service.addMovieToHistory("p_lucia", "kavex:stream/m05/720p/1", 5000), 200);

        QDBusConnection bus = QDBusConnection::connectToBus(m_address, "desktop");
        QVERIFY(bus.isConnected());
        AppProcess app(AppProcess::environmentFor(m_service.url(), m_address));
        QVERIFY2(app.startSignedIn(m_service.demoToken()), qPrintable(app.output()));
        // Signed in but not playing, the program does not own the name yet, so its later
        // appearance comes from the player.
        QVERIFY(!bus.interface()->isServiceRegistered(kName).value());

        QVERIFY2(app.resumeFromContinueWatching(), qPrintable(app.output().right(2000)));
        QTRY_VERIFY_WITH_TIMEOUT(bus.interface()->isServiceRegistered(kName).value(), 5000);
        QDBusInterface player(kName, kPath, kPlayer, bus);
        QTRY_COMPARE_WITH_TIMEOUT(player.property("PlaybackStatus").toString(),
                                  QStringLiteral("Playing"), 8000);
        // qdbus_cast gives the map whether the value arrives as a QVariantMap or is still a
        // marshalled D-Bus argument.
        const QVariantMap metadata = qdbus_cast<QVariantMap>(player.property("Metadata"));
        QCOMPARE(metadata.value("xesam:title").toString(), QStringLiteral("Amanecer en Marte"));

        player.call("PlayPause");
        // PlayPause toggles, so the wait for "Playing" above has to come first. The new status is
        // polled because it need not be there when the call returns.
        QTRY_COMPARE_WITH_TIMEOUT(player.property("PlaybackStatus").toString(),
                                  QStringLiteral("Paused"), 5000);

        app.key(Qt::Key_Escape);
        QVERIFY(app.waitForItem("playerScreen", false));
        // Checked before the close command: the bus drops a process's names when it exits, which
        // would hide a player that kept its name.
        QTRY_VERIFY_WITH_TIMEOUT(!bus.interface()->isServiceRegistered(kName).value(), 5000);
        app.command({{"cmd", "close"}});
        QVERIFY(app.waitForExit());
    }

private:
    DemoServiceProcess m_service;
    QProcess m_bus;
    QString m_address;
};

QTEST_GUILESS_MAIN(TestMediaKeys)
#include "tst_media_keys.moc"
