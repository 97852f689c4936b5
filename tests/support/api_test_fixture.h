#pragma once

#include "data/services/api_service.h"
#include "platform/session_token_store.h"
#include "scripted_http_server.h"

#include <QCoroTask>
#include <QNetworkAccessManager>

namespace kavex::test {

/// The service client pointed at a fresh scripted server, with its token in memory. Deadlines
/// are short so that a test that goes wrong fails fast; tests of the deadline pass their own.
struct ApiTestFixture {
    static constexpr auto kAccessValue = "kavex_sec_0123456789abcdef0123456789abcdef";
    static constexpr auto kClientIdentifier = "KAVEX-Desktop-Test/1.0.0";

    explicit ApiTestFixture(ServiceTimeouts timeouts = {std::chrono::seconds(5),
                                                        std::chrono::seconds(2)});
    ~ApiTestFixture();

    ApiService &api() { return ApiService::instance(); }
    void signIn(const QString &token = QStringLiteral("session-tok-1"));
    std::optional<QString> storedToken();
    /// Ends every request still under way as a lost connection would, so that what awaits it
    /// (a screen's load, a store's mirror) runs to its end now. A reply the network deletes
    /// unfinished never wakes its coroutine, which then stays suspended for good: a leak.
    void endRequests();

    ScriptedHttpServer server;
    QNetworkAccessManager network;
    MemorySessionTokenStore tokens;
    AppConfig config;
};

/// Runs a task to its end on a nested event loop.
template<typename T>
T await(QCoro::Task<T> &&task) {
    return QCoro::waitFor(std::move(task));
}

inline void await(QCoro::Task<void> &&task) {
    QCoro::waitFor(std::move(task));
}

} // namespace kavex::test
