// The real kavex program under Xvfb with its service out of reach: the home, a catalogue tab and
// search show the connection error; the demo service then comes up on that port and the home
// fills without a click. A title's page whose rows cannot load shows the error too, and its rows
// come once the service answers again. The screenshots stay in build/test-output for a person
// to look at.
#include "app_process.h"
#include "demo_service_process.h"
#include "scripted_http_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTest>
#include <QUrl>

using namespace kavex::test;

namespace {

const QString kErrorText = QStringLiteral("Error al conectar con los servicios de KAVEX");

// A loopback port nothing listens on (taken from the system, then let go).
quint16 closedPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

bool visible(AppProcess &app, const QString &objectName) {
    return app.valueOf(objectName, "visible").toBool();
}

// The title of the error view on show.
QString errorTextShown(AppProcess &app) {
    return app.valueOf("serviceErrorText", "text").toString();
}

QByteArray json(const QJsonObject &object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// One series whose listing carries no parts, so its page has to ask for its rows.
ScriptedHttpServer::Responder oneSeriesService() {
    return [](const RecordedRequest &request) -> std::optional<ScriptedResponse> {
        const QString path = QUrl(QString::fromUtf8(request.target)).path();
        const QJsonObject series{{"id", "serie1"},
                                 {"title", "Serie de prueba"},
                                 {"type", "series"},
                                 {"year", "2024"},
                                 {"genres", QJsonArray{"Drama"}},
                                 {"synopsis", "Una serie cuyo listado no trae sus episodios."}};
        if (path == "/api/contents")
            return ScriptedResponse::json(200, json({{"items", QJsonArray{series}}}));
        if (path == "/api/hero" || path == "/api/top10")
            return ScriptedResponse::json(200, "[]");
        if (path == "/api/genres")
            return ScriptedResponse::json(200, R"({"genres": ["Drama"]})");
        if (path == "/api/detail/serie1/seasons")
            return ScriptedResponse::json(
                200, json({{"seasons",
                            QJsonArray{QJsonObject{{"id", "serie1"}, {"title", "Temporada 1"}}}}}));
        if (path == "/api/detail/serie1/episodes")
            return ScriptedResponse::json(
                200,
                json({{"episodes", QJsonArray{QJsonObject{{"title", "Piloto"},
                                                          {"url", "kavex:stream/serie1/1"}}}}}));
        return std::nullopt;
    };
}

} // namespace

class TestServiceOutage : public QObject {
    Q_OBJECT

private slots:
    void screensShowTheErrorAndTheHomeFillsWhenTheServiceComesUp() {
        const quint16 port = closedPort();
        QVERIFY(port != 0);
        QProcessEnvironment env;
        env.insert("KAVEX_SERVICE_BASE_URL", QStringLiteral("http://127.0.0.1:%1").arg(port));
        AppProcess app(env);
        QVERIFY2(app.start(), qPrintable(app.output()));

        QVERIFY(QTest::qWaitFor([&] { return visible(app, "homeErrorView"); }, 30000));
        QCOMPARE(errorTextShown(app), kErrorText);
        QTest::qWait(500); // the cross-fade
        app.grab("outage_home.png");

        QVERIFY(app.click("navTab1"));
        QVERIFY(QTest::qWaitFor([&] { return visible(app, "catalogErrorView"); }, 20000));
        QTest::qWait(500);
        app.grab("outage_catalog.png");
        QVERIFY(app.click("navTab0"));

        QVERIFY(QTest::qWaitFor([&] { return app.click("homeSearchButton"); }, 5000));
        QVERIFY(app.waitForItem("searchScreen"));
        QVERIFY(app.waitForPagesSettled());
        app.typeText("casa");
        QVERIFY(QTest::qWaitFor([&] { return visible(app, "searchErrorView"); }, 20000));
        QTest::qWait(300);
        app.grab("outage_search.png");
        QVERIFY(app.click("searchBackButton"));
        QVERIFY(app.waitForItem("searchScreen", false));

        // The service comes up where the app looks for it; the home fills by itself.
        DemoServiceProcess service;
        QVERIFY2(service.start({"--port", QString::number(port)}),
                 qPrintable(service.errorString()));
        QVERIFY(QTest::qWaitFor([&] { return app.valueOf("homeScreen", "firstRowReady").toBool(); },
                                90000));
        // The error fades out as the shelves fade in, and may still show as the first row is in.
        QVERIFY(QTest::qWaitFor([&] { return !visible(app, "homeErrorView"); }, 2000));
        QTest::qWait(500);
        app.grab("outage_home_back.png");

        app.command({{"cmd", "close"}});
        QVERIFY(app.waitForExit());
    }

    void closingWhileTheServiceIsOutOfReachEndsCleanly() {
        QProcessEnvironment env;
        env.insert("KAVEX_SERVICE_BASE_URL",
                   QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
        AppProcess app(env);
        QVERIFY2(app.start(), qPrintable(app.output()));
        QVERIFY(QTest::qWaitFor([&] { return visible(app, "homeErrorView"); }, 30000));
        // A probe is pending now; the program ends without waiting for it or warning about it.
        app.command({{"cmd", "close"}});
        QVERIFY(app.waitForExit());
        QCOMPARE(app.process().exitCode(), 0);
        QVERIFY2(!app.output().contains("Timer"), qPrintable(app.output().right(2000)));
    }

    void titlePageShowsTheErrorAndLoadsItsRowsWhenTheServiceAnswers() {
        ScriptedHttpServer server;
        server.setResponder(oneSeriesService());
        QVERIFY(server.listen());
        QProcessEnvironment env;
        env.insert("KAVEX_SERVICE_BASE_URL", server.baseUrl());
        AppProcess app(env);
        QVERIFY2(app.start(), qPrintable(app.output()));
        QVERIFY(QTest::qWaitFor([&] { return app.click("navTab2"); }, 20000));
        QVERIFY(QTest::qWaitFor(
            [&] { return app.valueOf("categoryCatalogView", "itemCount").toInt() == 1; }, 15000));
        QTest::qWait(800);

        server.stopListening();
        const QJsonObject chips = app.find("catalogGenreChips");
        const QJsonObject grid = app.find("catalogGrid");
        QVERIFY(chips.value("found").toBool() && grid.value("found").toBool());
        app.command({{"cmd", "click"},
                     {"x", grid.value("x").toDouble() + 60},
                     {"y", chips.value("y").toDouble() + chips.value("height").toDouble() + 110}});
        QVERIFY(app.waitForItem("detailScreen"));
        QVERIFY(app.waitForPagesSettled());
        QVERIFY(QTest::qWaitFor([&] { return visible(app, "detailErrorView"); }, 30000));
        QCOMPARE(errorTextShown(app), kErrorText);
        // Tab from "Reproducir" over "Mi Lista" reaches "Reintentar" and brings it into view.
        for (int i = 0; i < 4 && !app.valueOf("serviceRetryButton", "activeFocus").toBool(); ++i)
            app.command({{"cmd", "key"}, {"key", int(Qt::Key_Tab)}, {"text", "\t"}});
        QVERIFY(app.valueOf("serviceRetryButton", "activeFocus").toBool());
        QTest::qWait(500);
        app.grab("outage_title_page.png");

        QVERIFY(server.resumeListening());
        QVERIFY(QTest::qWaitFor([&] { return app.find("episodeRow0").value("found").toBool(); },
                                90000));
        QVERIFY(!visible(app, "detailErrorView"));
        QTest::qWait(300);
        app.grab("outage_title_page_back.png");

        app.command({{"cmd", "close"}});
        QVERIFY(app.waitForExit());
    }
};

QTEST_GUILESS_MAIN(TestServiceOutage)
#include "tst_service_outage.moc"
