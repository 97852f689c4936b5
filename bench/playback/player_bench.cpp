// One player page of the app, in an OpenGL window, playing one stream of a running service for
// a while, with its controls put away as after a few seconds of watching: the measured side of
// bench/playback/run. Prints "first-frame <ms>" (from opening the page to the first window frame
// drawn after the engine started playing), plays on, prints "tracks aid=<id> sid=<id>" (the audio
// and subtitle tracks it showed) and leaves.
// Usage: bench_playback_app <service url> <access token> <stream link> <seconds>
#include "allocator_tuning.h"
#include "core/config/app_config.h"
#include "platform/pip_channel.h"
#include "platform/plugin_registry.h"
#include "platform/preferences.h"
#include "platform/session_token_store.h"
#include "platform/wake_lock.h"
#include "player/mpv_library.h"
#include "presentation/navigation/find_item.h"
#include "presentation/navigation/page_stack.h"
#include "presentation/screens/player/player_screen_state.h"
#include "scene_graph_setup.h"
#include "startup/qml_engine_setup.h"
#include "startup/services_setup.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>
#include <clocale>
#include <cstdio>

using namespace kavex;

namespace {

// The page stack adapter the test harness uses; a window with only the player in it.
constexpr auto kHarness = R"(
import QtQuick
import QtQuick.Controls.Basic
import Kavex
Item {
    StackView { id: pages; anchors.fill: parent; initialItem: Rectangle { color: "black" } }
    Item {
        id: adapter
        readonly property int depth: pages.depth
        readonly property Item currentItem: pages.currentItem
        function push(page, properties) { return pages.push(page, properties, StackView.Immediate) }
        function pop() { return pages.pop() }
        Component.onCompleted: PageStack.attach(adapter)
    }
})";

// A window manager that leaves the window as it is.
class StillWindow final : public WindowManager {
public:
    void ensureInitialized() override {}
    void waitUntilReadyToShow(const WindowOptions &) override {}
    void show() override {}
    void focus() override {}
    void minimize() override {}
    void maximize() override {}
    void unmaximize() override {}
    bool isMaximized() const override { return false; }
    void close() override {}
    void startDragging() override {}
    void startResizing(int) override {}
    void setFullScreen(bool) override {}
    bool isFullScreen() const override { return false; }
};

} // namespace

int main(int argc, char *argv[]) {
    // The allocator and the scene graph as kavex sets them up.
    host::tuneAllocator();
    host::setUpSceneGraph();
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QStandardPaths::setTestModeEnabled(true);
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s <service url> <token> <stream link> <seconds>\n", argv[0]);
        return 2;
    }

    // kavex loads libmpv while its window starts, long before a title is opened; so does this
    // harness, so that the first frame counts from the page opening as it does there.
    if (const QString error = mpvlib::load(); !error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    QProcessEnvironment env;
    env.insert(QStringLiteral("KAVEX_SERVICE_BASE_URL"), QString::fromUtf8(argv[1]));
    PluginRegistry registry(loadAppConfig(QString(), env), QProcessEnvironment());
    MemoryPreferences preferences;
    MemorySessionTokenStore tokens;
    NullWakeLock wakeLock;
    StillWindow window;
    UnhandledPipChannel pip;
    registry.registerPreferences(&preferences);
    registry.registerSessionTokenStore(&tokens);
    registry.registerWakeLock(&wakeLock);
    registry.registerWindowManager(&window);
    registry.registerPipChannel(&pip);
    QNetworkAccessManager network;
    configureServices(registry, network);
    QCoro::waitFor(tokens.writeToken(QString::fromUtf8(argv[2])));

    QQmlEngine engine;
    setUpQmlEngine(engine, registry);
    QQmlComponent component(&engine);
    component.setData(kHarness, QUrl(QStringLiteral("file:///bench/PlayerBench.qml")));
    auto *root = qobject_cast<QQuickItem *>(component.create());
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    QQuickWindow view;
    root->setParentItem(view.contentItem());
    root->setSize(QSizeF(1280, 720));
    view.resize(1280, 720);
    view.show();

    const int seconds = QString::fromUtf8(argv[4]).toInt();
    QElapsedTimer sinceOpen;
    QCoro::Task<QVariant> page;
    QTimer::singleShot(500, &view, [&] {
        sinceOpen.start();
        page = PageStack::of(root)->push(
            PageStack::pageUrl(QStringLiteral("screens/player/PlayerScreen.qml")),
            {{QStringLiteral("title"), QStringLiteral("Bench")},
             {QStringLiteral("streamUrl"), QString::fromUtf8(argv[3])},
             {QStringLiteral("mediaId"), QStringLiteral("bench")}});
    });
    bool reported = false;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
        if (reported || !sinceOpen.isValid())
            return;
        QQuickItem *screen = findItem(root, QStringLiteral("playerScreen"));
        auto *state =
            screen ? screen->property("screenState").value<PlayerScreenState *>() : nullptr;
        if (!state || !state->session()->isPlaying() || state->session()->position() <= 0)
            return;
        reported = true;
        std::printf("first-frame %.1f\n", double(sinceOpen.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
        // Watching, as mpv shows it: the picture alone. The controls that come up with the
        // page go only after some input and four seconds (the pointer is left still here).
        state->controls()->hideControls();
        QTimer::singleShot(seconds * 1000, &app, [&, state = QPointer(state)] {
            // The tracks the app's rules chose, so that mpv is run with the same ones: a shown
            // subtitle costs a pass of its own on every frame it is on.
            if (state) {
                std::printf("tracks aid=%s sid=%s\n",
                            qPrintable(state->tracks()->currentAudioTrack().id),
                            qPrintable(state->tracks()->currentSubtitleTrack().id));
                std::fflush(stdout);
            }
            PageStack::of(root)->close();
            QTimer::singleShot(300, &app, &QGuiApplication::quit);
        });
    });
    QTimer::singleShot((seconds + 30) * 1000, &app, [] {
        std::fprintf(stderr, "the stream never played\n");
        QGuiApplication::exit(1);
    });
    return app.exec();
}
