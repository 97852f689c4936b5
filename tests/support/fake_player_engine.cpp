#include "fake_player_engine.h"

#include "core/async/awaiting.h"

namespace kavex::test {

namespace {

// Waits for releaseReplies(), or for the engine to go; true when the reply came.
struct HeldReply {
    FakePlayerEngine *engine;
    bool answered = false;
    QueuedResume resume;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) {
        resume.suspend(waiting);
        resume.wakeOn(engine, &FakePlayerEngine::repliesReleased, [this] { answered = true; });
        resume.watch(engine);
    }
    bool await_resume() const noexcept { return answered; }
};

} // namespace

QCoro::Task<std::optional<QString>> FakePlayerEngine::setPropertyText(QString name, QString value) {
    if (name == refusedProperty)
        co_return name + QStringLiteral(": property unavailable");
    if (holdReplies) {
        ++heldReplies;
        HeldReply reply{this};
        const bool answered = co_await reply;
        // Gone engines answer nothing more; `this` is not touched then.
        if (!answered)
            co_return name + QStringLiteral(": engine gone");
        --heldReplies;
    }
    properties.append({name, value});
    co_return std::nullopt;
}

std::optional<QString> FakePlayerEngine::open(const QString &url, const HttpHeaderList &headers) {
    openedUrls << url;
    lastHeaders = headers;
    return openError;
}

void FakePlayerEngine::report(qint64 positionMs, qint64 durationMs, bool playing) {
    emit durationChanged(durationMs);
    emit playingChanged(playing);
    emit positionChanged(positionMs);
}

void FakePlayerEngine::setSize(int width, int height) {
    m_width = width;
    m_height = height;
    emit widthChanged(width);
    emit heightChanged(height);
}

} // namespace kavex::test
