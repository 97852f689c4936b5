/*
 * Checks how the program's settings are gathered and when they are refused. A value comes from the
 * environment first, then the configuration file, then a built-in default, and the outcome is an
 * AppConfig that is either valid or carries an error text. The tests hand loadAppConfig() a path
 * and an environment of their own, so the settings of the machine running them play no part. Much
 * of the rest concerns which service addresses are accepted.
 */
#include "core/config/app_config.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kavex;

class TestAppConfig : public QObject {
    Q_OBJECT

private slots:
    void precedence_data() {
        QTest::addColumn<QString>("fileLine");
        QTest::addColumn<QString>("envValue");
        QTest::addColumn<QString>("expected");

        QTest::addRow("default") << QString() << QString() << "http://127.0.0.1:8787";
        QTest::addRow("file") << "service_base_url=https://file.example" << QString()
                              << "https://file.example";
        QTest::addRow("environment over file") << "service_base_url=https://file.example"
                                               << "https://env.example:8443"
                                               << "https://env.example:8443";
        QTest::addRow("environment over default") << QString() << "http://127.0.0.1:9000"
                                                  << "http://127.0.0.1:9000";
        QTest::addRow("trailing slash dropped") << QString() << "https://env.example/"
                                                << "https://env.example";
    }

    void precedence() {
        QFETCH(QString, fileLine);
        QFETCH(QString, envValue);
        QFETCH(QString, expected);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kavex.conf"));
        // Without a line no file is written, so the path names a file that does not exist and the
        // defaults have to apply.
        if (!fileLine.isEmpty()) {
            // The file object lives only in this block. Its destructor flushes and closes it, so
            // the text is on disk before loadAppConfig() reads the path.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[General]\n" + fileLine.toUtf8() + "\napi_access_value=from_file\n");
        }
        QProcessEnvironment env;
        // An empty column means the variable is not set at all. Setting it to an empty text is a
        // different case, which badBaseUrlIsAnErrorNotACrash covers.
        if (!envValue.isEmpty())
            env.insert(QStringLiteral("KAVEX_SERVICE_BASE_URL"), envValue);

        const AppConfig config = loadAppConfig(path, env);
        QVERIFY2(config.isValid(), qPrintable(config.error));
        QCOMPARE(config.serviceBaseUrl, expected);
        // Keys are independent: the file's access value holds whatever the base URL came from.
        QCOMPARE(config.apiAccessValue,
                 fileLine.isEmpty() ? QStringLiteral("kavex_sec_0123456789abcdef0123456789abcdef")
                                    : QStringLiteral("from_file"));
    }

    void everyKeyHasAnEnvironmentOverride() {
        QProcessEnvironment env;
        // The variable name is the prefix plus the key in upper case, and the value contains the
        // key, so two mixed-up keys would show. For example, KAVEX_CLIENT_IDENTIFIER gets
        // "KAVEX-client_identifier/1.0.0".
        for (const ConfigKey &key : configKeys())
            env.insert(QStringLiteral("KAVEX_") + QString::fromLatin1(key.name).toUpper(),
                       QStringLiteral("KAVEX-%1/1.0.0").arg(QLatin1String(key.name)));
        // Has to follow the loop, since insert() replaces an earlier value. The loop's pattern
        // gives a text with no scheme, which is not accepted as a base URL and would make the
        // whole configuration invalid.
        env.insert(QStringLiteral("KAVEX_SERVICE_BASE_URL"), QStringLiteral("https://x.example"));
        const AppConfig config = loadAppConfig(QStringLiteral("/nonexistent/kavex.conf"), env);
        QVERIFY2(config.isValid(), qPrintable(config.error));
        QCOMPARE(config.telegramMessageHost, QStringLiteral("KAVEX-telegram_message_host/1.0.0"));
        QCOMPARE(config.clientIdentifier, QStringLiteral("KAVEX-client_identifier/1.0.0"));
    }

    void badBaseUrlIsAnErrorNotACrash_data() {
        QTest::addColumn<QString>("value");
        // A variable set to an empty text counts as given: it is an error and does not fall back
        // to the default address.
        QTest::addRow("empty") << "";
        QTest::addRow("no scheme") << "127.0.0.1:8787";
        QTest::addRow("ftp") << "ftp://files.example";
        // A path is refused, although the single trailing slash in precedence_data is accepted and
        // dropped.
        QTest::addRow("with path") << "https://example.com/api";
        QTest::addRow("with query") << "https://example.com?x=1";
        QTest::addRow("garbage") << "http://";
    }

    void badBaseUrlIsAnErrorNotACrash() {
        QFETCH(QString, value);
        QProcessEnvironment env;
        env.insert(QStringLiteral("KAVEX_SERVICE_BASE_URL"), value);
        const AppConfig config = loadAppConfig(QStringLiteral("/nonexistent/kavex.conf"), env);
        QVERIFY(!config.isValid());
        // The message has to name the key, so that the user can tell which setting to correct.
        QVERIFY(config.error.contains(QStringLiteral("service_base_url")));
    }

    // A token sent over plain http can be read on the way; only this machine's own addresses
    // never leave it.
    void plainHttpOnlyForThisMachine_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        QTest::addRow("the demo service") << "http://127.0.0.1:8787" << true;
        // The whole 127.x.x.x range is loopback, not just 127.0.0.1.
        QTest::addRow("another loopback address") << "http://127.20.0.3:8787" << true;
        QTest::addRow("localhost") << "http://localhost:8787" << true;
        // Scheme and host are compared without case, as URLs define them.
        QTest::addRow("localhost, upper case") << "HTTP://LocalHost" << true;
        QTest::addRow("IPv6 loopback") << "http://[::1]:8787/" << true;
        QTest::addRow("https elsewhere") << "https://service.example" << true;
        QTest::addRow("http elsewhere") << "http://service.example" << false;
        QTest::addRow("http on the local network") << "http://192.168.1.20:8787" << false;
        QTest::addRow("http on every interface") << "http://0.0.0.0:8787" << false;
        QTest::addRow("http on IPv6 elsewhere") << "http://[2001:db8::1]:8787" << false;
        // The host has to match as a whole. Comparing just its beginning would accept this name
        // and the next one, which can belong to any machine.
        QTest::addRow("a name that starts like localhost")
            << "http://localhost.attacker.example" << false;
        QTest::addRow("a name that starts like loopback") << "http://127.0.0.1.example" << false;
    }

    void plainHttpOnlyForThisMachine() {
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        QProcessEnvironment env;
        env.insert(QStringLiteral("KAVEX_SERVICE_BASE_URL"), value);
        const AppConfig config = loadAppConfig(QStringLiteral("/nonexistent/kavex.conf"), env);
        QCOMPARE(config.isValid(), accepted);
        if (!accepted) {
            // The message is compared in full and ends with the address exactly as it was given.
            QCOMPARE(config.error,
                     QStringLiteral("La dirección del servicio debe usar https, salvo que sea este "
                                    "mismo equipo (service_base_url): ") +
                         value);
        }
    }

    void clientIdentifierShape() {
        QProcessEnvironment env;
        env.insert(QStringLiteral("KAVEX_CLIENT_IDENTIFIER"), QStringLiteral("Other/2.0"));
        // The base URL is left at its default, which precedence shows to be valid, so the
        // identifier is the one thing that can make this configuration invalid.
        QVERIFY(!loadAppConfig(QString(), env).isValid());
    }

    void configPathOverride() {
        QProcessEnvironment env;
        env.insert(QStringLiteral("KAVEX_CONFIG"), QStringLiteral("/tmp/custom.conf"));
        QCOMPARE(configFilePath(env), QStringLiteral("/tmp/custom.conf"));
        // Just the end of the path is compared, because the directory before it depends on the
        // system and the user.
        QVERIFY(configFilePath(QProcessEnvironment()).endsWith(QStringLiteral("kavex/kavex.conf")));
    }
};

QTEST_GUILESS_MAIN(TestAppConfig)
#include "tst_app_config.moc"
