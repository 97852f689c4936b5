#include "fake_player_engine.h"

namespace kavex::test {

QCoro::Task<std::optional<QString>> FakePlayerEngine::setPropertyText(QString name, QString value) {
    if (name == refusedProperty)
        co_return name + QStringLiteral(": property unavailable");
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
