// The session-token store of the host: secret store first, private file when there is none.
#include "keychain_token_store.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace kavex::host;

namespace {
QStringList captured;
void capture(QtMsgType, const QMessageLogContext &, const QString &message) {
    captured << message;
}
} // namespace

class TestTokenStore : public QObject {
    Q_OBJECT

private slots:
    void withoutSecretServiceTheTokenGoesToAPrivateFile() {
        // No session bus here: the secret store cannot answer.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        QTemporaryDir dir;
        const QString file = dir.filePath("kavex/session-token");
        KeychainTokenStore store(file);

        captured.clear();
        const auto previous = qInstallMessageHandler(capture);
        const bool written = QCoro::waitFor(store.writeToken("tok-123456"));
        const auto again = QCoro::waitFor(store.readToken());
        QCoro::waitFor(store.writeToken("tok-654321"));
        qInstallMessageHandler(previous);

        QVERIFY(written);
        QCOMPARE(again, std::optional<QString>("tok-123456"));
        QCOMPARE(QFile::permissions(file), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadUser | QFileDevice::WriteUser);
        // One line says the fallback is used; no line ever shows the token.
        QCOMPARE(captured.filter("private file").size(), 1);
        QVERIFY(captured.filter("tok-").isEmpty());

        QVERIFY(QCoro::waitFor(store.clearToken()));
        QVERIFY(!QFile::exists(file));
        QCOMPARE(QCoro::waitFor(store.readToken()), std::nullopt);
    }

    void clearingThatCannotRemoveTheFileSaysSo() {
        // Something that cannot be removed stands where the token file goes (permissions would
        // not stop a privileged test user).
        QTemporaryDir dir;
        const QString file = dir.filePath("session-token");
        QVERIFY(QDir().mkpath(file + "/held"));
        KeychainTokenStore store(file);
        store.useFileOnly();
        QVERIFY(!QCoro::waitFor(store.clearToken()));
        QVERIFY(QFileInfo::exists(file));
    }

    void emptyFileMeansNoToken() {
        QTemporaryDir dir;
        const QString file = dir.filePath("session-token");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("  \n");
        f.close();
        KeychainTokenStore store(file);
        store.useFileOnly();
        QCOMPARE(QCoro::waitFor(store.readToken()), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestTokenStore)
#include "tst_token_store.moc"
