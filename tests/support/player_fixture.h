#pragma once

#include "core/config/app_config.h"
#include "data/services/watch_history_service.h"
#include "fake_pip_channel.h"
#include "fake_player_engine.h"
#include "fake_window_manager.h"
#include "platform/media_session.h"
#include "platform/plugin_registry.h"
#include "platform/wake_lock.h"
#include "presentation/screens/player/player_screen_state.h"
#include "store_test_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <memory>

namespace kavex::test {

/// One player screen over the stores, a local service that resolves every link, a scripted
/// engine and fake platform plug-ins. Timers are short.
struct PlayerFixture {
    static inline const QString link = QStringLiteral("kavex:stream/m01/1");
    static inline const QString resolved = QStringLiteral("http://127.0.0.1:9/media/clip.mp4");

    StoreTestFixture stores;
    NullWakeLock wakeLock;
    FakeWindowManager window;
    FakePipChannel pip;
    MediaSession media;
    PluginRegistry registry{AppConfig{}, QProcessEnvironment()};
    std::unique_ptr<PlayerScreenState> state = std::make_unique<PlayerScreenState>();
    PlayerSession *session = state->session();
    PlayerControls *controls = state->controls();
    PlayerTracks *tracks = state->tracks();
    FakePlayerEngine *engine = nullptr;
    QString refusedProperty;
    std::optional<QString> openError;
    bool holdReplies = false;

    PlayerFixture() {
        stores.api.server.setResponder([](const RecordedRequest &request) {
            if (!request.target.startsWith("/api/stream"))
                return std::optional<ScriptedResponse>();
            return std::optional(ScriptedResponse::json(
                200, QJsonDocument(QJsonObject{{"stream_url", resolved}}).toJson()));
        });
        registry.registerWakeLock(&wakeLock);
        registry.registerWindowManager(&window);
        registry.registerPipChannel(&pip);
        registry.registerMediaSession(&media);
        state->setPlatform(&registry);
        state->setEngineFactory([this] {
            auto fake = std::make_unique<FakePlayerEngine>();
            engine = fake.get();
            engine->refusedProperty = refusedProperty;
            engine->openError = openError;
            engine->holdReplies = holdReplies;
            return fake;
        });
        using namespace std::chrono_literals;
        state->setTimings({40ms, 60ms, 50ms, 60ms, 30ms, 50ms});
        session->setProperty("title", QStringLiteral("La Ciudad Sumergida"));
        session->setProperty("subtitle", QStringLiteral("MOVIE • 2020"));
        session->setProperty("streamUrl", link);
        session->setProperty("imageUrl", QStringLiteral("http://img/banner.jpg"));
        session->setProperty("mediaId", QStringLiteral("m01"));
        session->setProperty("mediaType", QStringLiteral("movie"));
        session->setProperty("genres", QStringList{QStringLiteral("Drama")});
    }

    /// Opens the screen and waits until the stream was handed to the engine.
    bool openAndStart() {
        state->_open();
        return QTest::qWaitFor([&] { return engine && !engine->openedUrls.isEmpty(); }, 5000);
    }

    QList<WatchHistoryItem> history() {
        return QCoro::waitFor(WatchHistoryService::instance().getAll());
    }
};

} // namespace kavex::test
