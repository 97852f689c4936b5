// A QML engine set up as the app sets it up loads nothing from the network: an Image, a Loader
// or a picture inside rich text pointed at a server ends in an error with one log line, and the
// server sees no request. Local files and resources still load.
#include "core/config/app_config.h"
#include "picture_fixtures.h"
#include "platform/plugin_registry.h"
#include "scripted_http_server.h"
#include "startup/qml_engine_setup.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcessEnvironment>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kavex;

namespace {

// A Qt message handler is a plain function and cannot carry state of its own, so the matches are
// kept at file scope. init() empties the list before each test function and each data row.
QStringList refusals;
// The handler that was installed before ours. recordRefusals passes messages on to it, and
// cleanupTestCase puts it back.
QtMessageHandler previousHandler = nullptr;

void recordRefusals(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    // The category and the word must both match, so other kavex.ui messages cannot disturb the
    // exact counts the tests compare.
    if (context.category && qstrcmp(context.category, "kavex.ui") == 0 &&
        message.contains(QLatin1String("refused")))
        refusals << message;
    previousHandler(type, context, message);
}

// An engine as the host and the view tests get it.
struct AppEngine {
    // Declared before the engine because members are destroyed in reverse order: the engine goes
    // first, while the registry it was set up with still exists. The config gets an empty process
    // environment, so variables of the machine running the test are not handed in.
    PluginRegistry registry{loadAppConfig(QString(), QProcessEnvironment()), {}};
    QQmlEngine engine;

    AppEngine() { setUpQmlEngine(engine, registry); }

    std::unique_ptr<QObject> create(const QString &qml) {
        QQmlComponent component(&engine);
        // The QML comes from memory. The file address only serves as the base for relative names,
        // so no probe.qml has to exist.
        component.setData(qml.toUtf8(), QUrl::fromLocalFile(QDir::temp().filePath("probe.qml")));
        // create() gives null when the QML has errors, and the caller then fails on its QVERIFY.
        // The caller owns the object and must drop it before the AppEngine, which holds when the
        // engine is the earlier local variable.
        std::unique_ptr<QObject> object(component.create());
        if (!object)
            qWarning().noquote() << component.errorString();
        return object;
    }
};

} // namespace

class TestQmlNetworkPolicy : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Comes before an AppEngine loads its config, so standard paths lead to Qt's test
        // locations and not to the user's own files.
        QStandardPaths::setTestModeEnabled(true);
        previousHandler = qInstallMessageHandler(recordRefusals);
        m_server.setResponder(test::pictureResponder());
        QVERIFY(m_server.listen());
    }

    void cleanupTestCase() { qInstallMessageHandler(previousHandler); }

    void init() {
        refusals.clear();
        m_server.reset();
    }

    void remoteLoadsAreRefused_data() {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<int>("errorStatus"); // the item's `status` once refused; -1: none

        QTest::addRow("image") << R"(import QtQuick
            Image { source: "%1/poster/4x4-image.png?signature=SECRET" })"
                               << 3; // Image.Error
        QTest::addRow("loader") << R"(import QtQuick
            Loader { source: "%1/view.qml?signature=SECRET" })"
                                << 3; // Loader.Error
        // Even rich text the app would write itself cannot reach out.
        QTest::addRow("picture in rich text") << R"(import QtQuick
            Text { textFormat: Text.RichText
                   text: '<b>x</b><img src="%1/poster/4x4-rich.png?signature=SECRET">' })"
                                              << -1;
    }

    void remoteLoadsAreRefused() {
        QFETCH(QString, qml);
        QFETCH(int, errorStatus);

        AppEngine app;
        const auto object = app.create(qml.arg(m_server.baseUrl()));
        QVERIFY(object);
        // Loads may end in a later turn of the event loop, so the count is polled instead of read
        // once.
        QTRY_COMPARE(refusals.size(), 1);
        if (errorStatus >= 0)
            QTRY_COMPARE(object->property("status").toInt(), errorStatus);
        // Gives a late request or a second log line time to show up. Without the pause, zero
        // requests could simply mean that nothing had been sent yet.
        QTest::qWait(100);
        QCOMPARE(m_server.requests().size(), 0);
        QCOMPARE(refusals.size(), 1);
        // One line naming the place, never the signed part of the address.
        QVERIFY2(refusals.first().contains(m_server.baseUrl()), qPrintable(refusals.first()));
        QVERIFY2(!refusals.first().contains(QLatin1String("SECRET")), qPrintable(refusals.first()));
    }

    void managerServesOnlyLocalUrls_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("served");

        // Cuts the seven characters of the scheme and leaves host and port, so the rows can put
        // other schemes in front. The server is already listening here because Qt Test runs
        // initTestCase before the data functions.
        const QString host = m_server.baseUrl().mid(int(qstrlen("http://")));
        QTest::addRow("http") << QStringLiteral("http://%1/poster/4x4.png").arg(host) << false;
        QTest::addRow("https") << QStringLiteral("https://%1/poster/4x4.png").arg(host) << false;
        QTest::addRow("ftp") << QStringLiteral("ftp://%1/poster/4x4.png").arg(host) << false;
        QTest::addRow("file") << QUrl::fromLocalFile(m_dir.filePath("local.txt")).toString()
                              << true;
        QTest::addRow("qrc") << QStringLiteral("qrc:/qt/qml/Kavex/qmldir") << true;
    }

    void managerServesOnlyLocalUrls() {
        QFETCH(QString, url);
        QFETCH(bool, served);
        QFile local(m_dir.filePath("local.txt"));
        QVERIFY(local.open(QIODevice::WriteOnly));
        local.write("local bytes");
        local.close();

        AppEngine app;
        QNetworkAccessManager *network = app.engine.networkAccessManager();
        QVERIFY(network);
        std::unique_ptr<QNetworkReply> reply(network->get(QNetworkRequest(QUrl(url))));
        // The spy is attached after get() returns, so even a refused reply has to report its end
        // from the event loop. A signal sent inside get() would be missed and the wait would run
        // out.
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        QVERIFY(finished.wait(5000));
        if (served) {
            QCOMPARE(reply->error(), QNetworkReply::NoError);
            QVERIFY(!reply->readAll().isEmpty());
            QVERIFY(refusals.isEmpty());
        } else {
            // This exact error separates a refusal from a failed connection: https and ftp aimed
            // at the same port could also fail for reasons of protocol.
            QCOMPARE(reply->error(), QNetworkReply::ContentAccessDenied);
            QVERIFY(reply->readAll().isEmpty());
            QCOMPARE(refusals.size(), 1);
        }
        QCOMPARE(m_server.requests().size(), 0);
    }

    void localPicturesStillLoad() {
        const QString path = m_dir.filePath("local.png");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(test::pngBytes(QSize(4, 4)));
        file.close();

        AppEngine app;
        const auto image = app.create(QStringLiteral("import QtQuick\nImage { source: \"%1\" }")
                                          .arg(QUrl::fromLocalFile(path).toString()));
        QVERIFY(image);
        QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
        QVERIFY(refusals.isEmpty());
    }

private:
    test::ScriptedHttpServer m_server;
    QTemporaryDir m_dir;
};

// Image, Loader and Text need a GUI application object, which the guiless variant would not
// create.
QTEST_MAIN(TestQmlNetworkPolicy)
#include "tst_qml_network_policy.moc"
