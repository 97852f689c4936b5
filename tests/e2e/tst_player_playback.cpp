// The player with the real libmpv engine in an OpenGL window under Xvfb, against the demo
// service: a picture is drawn and moves on, Escape closes and saves the position, a resume
// target is applied, and a broken file or a missing stream show their Spanish messages.
// Screenshots stay in build/test-output for a person to look at.
#include "app_process.h"
#include "core/config/app_config.h"
#include "data/services/watch_history_service.h"
#include "demo_service_process.h"
#include "fake_window_manager.h"
#include "platform/pip_channel.h"
#include "platform/plugin_registry.h"
#include "platform/preferences.h"
#include "platform/session_token_store.h"
#include "platform/wake_lock.h"
#include "player/mpv_core.h"
#include "presentation/navigation/find_item.h"
#include "presentation/navigation/page_stack.h"
#include "presentation/screens/player/player_screen_state.h"
#include "startup/qml_engine_setup.h"
#include "startup/services_setup.h"

#include <QCoroTask>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <memory>

using namespace kavex;
using kavex::test::DemoServiceProcess;
using kavex::test::testOutputPath;

namespace {

// Share of pixels in `area` that are not near black.
double litShare(const QImage &image, const QRect &area) {
    // Every second pixel is sampled in both directions. QRect's right() and bottom() are the last
    // pixels inside, hence the <=. For 600 by 300 that makes 45000 samples, the same as the
    // divisor; even sizes keep the two equal.
    int lit = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            lit += image.pixelColor(x, y).lightness() > 40;
    return double(lit) / ((area.width() / 2) * (area.height() / 2));
}

} // namespace

// Here the player runs inside the test process, so the tests can read its state objects directly.
// They share one view, one page stack and one set of services: each test has to leave the stack at
// its root page with its player destroyed, or the next one starts with an old player still alive.
class TestPlayerPlayback : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Sends the standard paths to test locations, so the run does not touch the user's own
        // settings; this has to come before anything looks up a path.
        QStandardPaths::setTestModeEnabled(true);
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        // libmpv refuses to create a core unless LC_NUMERIC is "C". QTEST_MAIN has built the
        // application object by now, and on Unix that object takes the locale from the
        // environment, so the setting has to be made after it.
        std::setlocale(LC_NUMERIC, "C");

        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
        m_serviceUrl = m_service.url();
        QProcessEnvironment env;
        env.insert(QStringLiteral("KAVEX_SERVICE_BASE_URL"), m_serviceUrl);
        m_registry =
            std::make_unique<PluginRegistry>(loadAppConfig(QString(), env), QProcessEnvironment());
        m_registry->setAssetsDirectory(QStringLiteral(KAVEX_BIN_DIR "/assets"));
        // The registry is given pointers to members of this class. That lets the tests look at the
        // same objects the player works with, such as m_wakeLock and m_tokens.
        m_registry->registerPreferences(&m_preferences);
        m_registry->registerSessionTokenStore(&m_tokens);
        m_registry->registerWakeLock(&m_wakeLock);
        m_registry->registerWindowManager(&m_windowManager);
        m_registry->registerPipChannel(&m_pip);
        // Follows the registrations, because the services are set up from what the registry holds.
        configureServices(*m_registry, m_network);
        // waitFor runs an event loop until the coroutine ends, which lets these plain slots use
        // asynchronous calls in sequence.
        QCoro::waitFor(m_tokens.writeToken(m_service.demoToken()));

        // The engine has to be prepared before setSource, which loads the QML at once for a local
        // file.
        setUpQmlEngine(*m_view.engine(), *m_registry);
        m_view.setResizeMode(QQuickView::SizeRootObjectToView);
        m_view.setSource(QUrl::fromLocalFile(
            QStringLiteral(KAVEX_SOURCE_DIR "/tests/e2e/player/PlayerHarness.qml")));
        // Printed before the status check, which would stop the test with no hint of which QML
        // line failed.
        for (const QQmlError &error : m_view.errors())
            qWarning().noquote() << error.toString();
        QCOMPARE(m_view.status(), QQuickView::Ready);
        m_view.resize(1280, 720);
        m_view.show();
        // Before the window is exposed no frames are drawn, and the player's picture depends on
        // them.
        QVERIFY(QTest::qWaitForWindowExposed(&m_view));
    }

    void cleanupTestCase() { m_service.stop(); }

    void playsSavesOnEscapeAndLeavesTheWakeLock() {
        const QString link = QStringLiteral("kavex:stream/m05/720p/1");
        PlayerScreenState *state = openPlayer({{"title", "Amanecer en Marte"},
                                               {"subtitle", "MOVIE • 2021"},
                                               {"streamUrl", link},
                                               {"mediaId", "m05"},
                                               {"mediaType", "movie"}});
        QVERIFY(state);
        // Positions are in milliseconds. Waiting for more than 3000 here is also what lets the
        // saved position be checked against 3000 at the end.
        QTRY_VERIFY_WITH_TIMEOUT(
            state->session()->isPlaying() && state->session()->position() > 3000, 20000);
        QVERIFY(m_wakeLock.isEnabled());
        QVERIFY(state->session()->duration() > 10000);
        QCOMPARE(state->tracks()->resolutionLabel(), QStringLiteral("720p"));

        // The window is grabbed together with the video in it, so the share of lit pixels tells
        // whether the engine's picture reached the scene.
        const QImage first = m_view.grabWindow();
        first.save(testOutputPath("player_playing.png"));
        QVERIFY2(litShare(first, QRect(340, 160, 600, 300)) > 0.2, "no picture drawn");
        const qint64 before = state->session()->position();
        QTRY_VERIFY_WITH_TIMEOUT(state->session()->position() > before + 1000, 5000);

        // The page owns the state's lifetime, and the pointer clears itself when the state is
        // destroyed. After Escape only the guard may be used; the plain pointer can dangle.
        QPointer<PlayerScreenState> guard(state);
        QTest::keyClick(&m_view, Qt::Key_Escape);
        // A depth of 1 means only the root page is left. The state may go a little later, so it is
        // awaited separately, and the wake lock is checked after both.
        QTRY_VERIFY_WITH_TIMEOUT(pageStack()->depth() == 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 5000);
        QVERIFY(!m_wakeLock.isEnabled());

        // Looked up with the same link and media id the player was opened with.
        const std::optional<WatchHistoryItem> saved = QCoro::waitFor(
            WatchHistoryService::instance().getProgress(link, QStringLiteral("m05")));
        QVERIFY(saved);
        QVERIFY(saved->positionMillis > 3000);
        QCOMPARE(saved->title, QStringLiteral("Amanecer en Marte"));
    }

    void resumesFromTheGivenPosition() {
        // The link and media id differ from those the first test saved under, so the start
        // position comes from the 8000 ms given here, which the message shows as "00:08".
        PlayerScreenState *state = openPlayer({{"title", "Amanecer en Marte"},
                                               {"streamUrl", "kavex:stream/m05/1080p/1"},
                                               {"mediaId", "m05-resume"},
                                               {"startPositionMs", 8000}});
        QVERIFY(state);
        QTRY_COMPARE_WITH_TIMEOUT(state->session()->resumeMessage(),
                                  QStringLiteral("Reanudando desde 00:08"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(
            state->session()->isPlaying() && state->session()->position() >= 8000, 10000);
        QTest::qWait(300);
        m_view.grabWindow().save(testOutputPath("player_resumed.png"));
        closePlayer(state);
    }

    void asksToSignInWithoutASessionAndShowsTheLoadingView() {
        // The token is kept so that it can be put back below; the later tests share this store and
        // need a session.
        const std::optional<QString> token = QCoro::waitFor(m_tokens.readToken());
        QCoro::waitFor(m_tokens.clearToken());
        PlayerScreenState *state =
            openPlayer({{"title", "Amanecer en Marte"},
                        {"streamUrl", "kavex:stream/m05/720p/1"},
                        {"imageUrl", m_serviceUrl + "/images/banner/m05.jpg"},
                        {"mediaId", "m05"}});
        QVERIFY(state);
        QTRY_VERIFY_WITH_TIMEOUT(state->session()->needsLogin(), 5000);
        QTest::qWait(600); // the picture's fade-in
        m_view.grabWindow().save(testOutputPath("player_sign_in.png"));
        QVERIFY(findItem(m_view.rootObject(), "playerSignInView"));
        closePlayer(state);
        QCoro::waitFor(m_tokens.writeToken(*token));

        // With a session, the loading view shows until the link is resolved (slowly, here).
        const QJsonObject slow{
            {"method", "GET"},
            {"path", "/api/stream"},
            {"delay_ms", 3000},
            {"times", 1},
            {"status", 200},
            {"body",
             QString::fromUtf8(
                 QJsonDocument(QJsonObject{{"stream_url", m_serviceUrl + "/media/clip720.mkv"}})
                     .toJson())}};
        // The script tells the service to answer the next stream request after 3000 ms. Its body
        // is JSON inside JSON: the inner object is serialised to a string first, then sent as one
        // field of the outer one.
        QNetworkRequest script(QUrl(m_serviceUrl + "/__script"));
        script.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply *scripted = m_network.post(script, QJsonDocument(slow).toJson());
        // The script must be in place before the player asks for its link. This wait also runs the
        // event loop, without which the reply would not finish.
        QTRY_VERIFY(scripted->isFinished());
        scripted->deleteLater();
        state = openPlayer({{"title", "Amanecer en Marte"},
                            {"streamUrl", "kavex:stream/m05/720p/1"},
                            {"mediaId", "m05"}});
        QVERIFY(state);
        // 800 ms falls well inside the 3000 ms delay, so the player should still be loading when
        // it is checked and grabbed.
        QTest::qWait(800);
        QVERIFY(state->session()->isLoading());
        m_view.grabWindow().save(testOutputPath("player_loading.png"));
        // Closing at this point also covers a player that goes away before its link is resolved.
        closePlayer(state);
    }

    // The test below runs once for each row. Each row names its own screenshot, so one does not
    // overwrite the other.
    void reportsStreamsItCannotPlay_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shot");
        QTest::newRow("broken file")
            << "kavex:stream/m10/1"
            << "El formato de video o audio no es compatible con el dispositivo."
            << "player_broken_file.png";
        QTest::newRow("missing file")
            << "/dl?token=no-such-file"
            << "El contenido solicitado no se encuentra disponible temporalmente."
            << "player_not_found.png";
    }

    void reportsStreamsItCannotPlay() {
        QFETCH(QString, link);
        QFETCH(QString, message);
        QFETCH(QString, shot);
        PlayerScreenState *state =
            openPlayer({{"title", "Señal Perdida"}, {"streamUrl", link}, {"mediaId", "m10"}});
        QVERIFY(state);
        QTRY_COMPARE_WITH_TIMEOUT(state->session()->playbackError(), message, 20000);
        QVERIFY(!state->session()->showVideo());
        QTest::qWait(400);
        m_view.grabWindow().save(testOutputPath(shot));
        closePlayer(state);
    }

private:
    PageStack *pageStack() { return PageStack::of(m_view.rootObject()); }

    // Pushes the player page and waits up to five seconds for its item to appear, then gives the
    // page's state object. The result is null if the page does not appear or has no such state, so
    // callers check it first. The state belongs to the page and must not be deleted by the caller.
    PlayerScreenState *openPlayer(const QVariantMap &properties) {
        // Kept until the page closes; the task is awaited by no one.
        m_pages.push_back(pageStack()->push(
            PageStack::pageUrl(QStringLiteral("screens/player/PlayerScreen.qml")), properties));
        QQuickItem *page = nullptr;
        QTest::qWaitFor([&] { return (page = findItem(m_view.rootObject(), "playerScreen")); },
                        5000);
        return page ? page->property("screenState").value<PlayerScreenState *>() : nullptr;
    }

    // Closes the page on top of the stack, which must be the one `state` belongs to. It then waits
    // for the state to be destroyed and for the engine count to reach zero, asking for a new frame
    // at each attempt. The caller's pointer is no longer valid afterwards.
    void closePlayer(PlayerScreenState *state) {
        QPointer<PlayerScreenState> guard(state);
        pageStack()->close();
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 5000);
        // The next player's engine hears FFmpeg's log (the "HTTP error 404" lines the error
        // messages are chosen by) only if no earlier engine is left: its video surface lets go
        // of it at the next frame.
        QTRY_VERIFY_WITH_TIMEOUT((m_view.update(), MpvCore::coresInProcess() == 0), 5000);
    }

    DemoServiceProcess m_service;
    QString m_serviceUrl;
    std::unique_ptr<PluginRegistry> m_registry;
    MemoryPreferences m_preferences;
    MemorySessionTokenStore m_tokens;
    NullWakeLock m_wakeLock;
    test::FakeWindowManager m_windowManager;
    UnhandledPipChannel m_pip;
    QNetworkAccessManager m_network;
    QQuickView m_view;
    std::vector<QCoro::Task<QVariant>> m_pages;
};

// This test shows a window of its own and so needs a GUI application object.
QTEST_MAIN(TestPlayerPlayback)
#include "tst_player_playback.moc"
