// The session-token store of the host: the secret store (asked only when it may hold the token),
// a private file when there is none, no silent fall-back once the secret store has answered,
// and every copy removed at sign-out.
#include "keychain_token_store.h"
#include "platform/preferences.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace kavex;
using namespace kavex::host;

namespace {

/// A secret store that answers as scripted and records what it was asked.
class ScriptedSecretStore final : public SecretStore {
public:
    /// What the system's secret store keeps outlives each run of the program.
    explicit ScriptedSecretStore(QString &kept)
        : kept(kept) {}

    bool present = true;
    SecretAnswer readAnswer = SecretAnswer::Ok;
    SecretAnswer writeAnswer = SecretAnswer::Ok;
    SecretAnswer removeAnswer = SecretAnswer::Ok;
    QString &kept;
    QStringList requests;

    bool isPresent() override { return present; }
    QCoro::Task<SecretRead> read() override {
        requests << "read";
        co_return SecretRead{readAnswer, readAnswer == SecretAnswer::Ok ? kept : QString()};
    }
    QCoro::Task<SecretAnswer> write(QString text) override {
        requests << "write";
        if (writeAnswer == SecretAnswer::Ok)
            kept = text;
        co_return writeAnswer;
    }
    QCoro::Task<SecretAnswer> remove() override {
        requests << "remove";
        if (removeAnswer == SecretAnswer::Ok)
            kept.clear();
        co_return removeAnswer;
    }
};

/// A store over a scripted secret store, preferences and a private file that outlive it, as
/// they outlive one run of the program.
struct StoreFixture {
    QTemporaryDir dir;
    QString file = dir.filePath("kavex/session-token");
    MemoryPreferences preferences;
    QString keptSecret;
    // The latest run's; it goes with that run's store.
    ScriptedSecretStore *secrets = nullptr;

    std::unique_ptr<KeychainTokenStore> newRun() {
        auto scripted = std::make_unique<ScriptedSecretStore>(keptSecret);
        secrets = scripted.get();
        return std::make_unique<KeychainTokenStore>(&preferences, std::move(scripted), file);
    }
    void writeFile(const QByteArray &token) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(token);
    }
};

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
        MemoryPreferences preferences;
        KeychainTokenStore store(&preferences, {}, file);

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
        KeychainTokenStore store(nullptr, {}, file);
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
        KeychainTokenStore store(nullptr, {}, file);
        store.useFileOnly();
        QCOMPARE(QCoro::waitFor(store.readToken()), std::nullopt);
    }

    void aGuestsStartNeverAsksTheSecretStore() {
        StoreFixture f;
        auto run = f.newRun();
        QCOMPARE(QCoro::waitFor(run->readToken()), std::nullopt);
        QVERIFY(QCoro::waitFor(run->clearToken()));
        QVERIFY(f.secrets->requests.isEmpty());
    }

    void aSignInIsKeptInTheSecretStoreAndReadBackNextRun() {
        StoreFixture f;
        f.writeFile("tok-old-file");
        auto first = f.newRun();
        QVERIFY(QCoro::waitFor(first->writeToken("tok-1")));
        QVERIFY(!QFile::exists(f.file));
        QCOMPARE(f.preferences.readText(KeychainTokenStore::keptInSecretStoreKey),
                 std::optional<QString>("1"));
        QVERIFY(f.preferences.readText(KeychainTokenStore::keptInSecretStoreKey) != u"tok-1");

        auto next = f.newRun();
        QCOMPARE(QCoro::waitFor(next->readToken()), std::optional<QString>("tok-1"));
        QCOMPARE(f.secrets->requests, QStringList{"read"});
    }

    void afterAnAnswerTheStoreNeverFallsBackToTheFile_data() {
        QTest::addColumn<SecretAnswer>("later");
        QTest::newRow("no answer") << SecretAnswer::NoAnswer;
        QTest::newRow("no backend any more") << SecretAnswer::Unavailable;
        QTest::newRow("refused") << SecretAnswer::Refused;
    }
    void afterAnAnswerTheStoreNeverFallsBackToTheFile() {
        QFETCH(SecretAnswer, later);
        StoreFixture f;
        auto run = f.newRun();
        QVERIFY(QCoro::waitFor(run->writeToken("tok-1")));
        f.secrets->writeAnswer = later;
        QVERIFY(!QCoro::waitFor(run->writeToken("tok-2")));
        QVERIFY(!QFile::exists(f.file));
    }

    void aSlowStoreAtStartFallsBackAndSignOutStillRemovesTheOldSecret() {
        StoreFixture f;
        QVERIFY(QCoro::waitFor(f.newRun()->writeToken("tok-old")));

        // This run's secret store never answers: the sign-in goes to the file, which is read
        // first from then on (the secret store's copy is older).
        auto run = f.newRun();
        f.secrets->readAnswer = SecretAnswer::NoAnswer;
        f.secrets->writeAnswer = SecretAnswer::NoAnswer;
        QCOMPARE(QCoro::waitFor(run->readToken()), std::nullopt);
        QVERIFY(QCoro::waitFor(run->writeToken("tok-new")));
        QVERIFY(QFile::exists(f.file));
        QCOMPARE(QCoro::waitFor(f.newRun()->readToken()), std::optional<QString>("tok-new"));

        // Sign-out removes both copies.
        auto last = f.newRun();
        QVERIFY(QCoro::waitFor(last->clearToken()));
        QVERIFY(f.secrets->requests.contains("remove"));
        QVERIFY(f.secrets->kept.isEmpty());
        QVERIFY(!QFile::exists(f.file));
        QCOMPARE(f.preferences.readText(KeychainTokenStore::keptInSecretStoreKey), std::nullopt);
    }

    void aRefusedOrUnansweredRemovalIsReported_data() {
        QTest::addColumn<SecretAnswer>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("removed") << SecretAnswer::Ok << true;
        QTest::newRow("nothing there") << SecretAnswer::NotFound << true;
        QTest::newRow("access denied") << SecretAnswer::Refused << false;
        QTest::newRow("no answer") << SecretAnswer::NoAnswer << false;
        QTest::newRow("backend gone") << SecretAnswer::Unavailable << false;
    }
    void aRefusedOrUnansweredRemovalIsReported() {
        QFETCH(SecretAnswer, answer);
        QFETCH(bool, cleared);
        StoreFixture f;
        QVERIFY(QCoro::waitFor(f.newRun()->writeToken("tok-1")));
        auto run = f.newRun();
        f.secrets->removeAnswer = answer;
        QCOMPARE(QCoro::waitFor(run->clearToken()), cleared);
        // While a copy may be left, the next sign-out asks again.
        QCOMPARE(f.preferences.readText(KeychainTokenStore::keptInSecretStoreKey).has_value(),
                 !cleared);
    }
};

QTEST_GUILESS_MAIN(TestTokenStore)
#include "tst_token_store.moc"
