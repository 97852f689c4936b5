// History and watchlist of one viewer profile, mirrored from the local stores. Nothing here
// reports an error: the stores keep their local copy whatever the service says.

#include "data/services/api_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kavex {

namespace {

/// Every element through `read`, in order; nullopt as soon as one is not an object or cannot be
/// read, since a list missing entries would make the stores drop them locally.
template<typename Read>
auto readEntries(const QJsonArray &array, Read read)
    -> std::optional<QList<typename std::invoke_result_t<Read, QJsonObject>::value_type>> {
    QList<typename std::invoke_result_t<Read, QJsonObject>::value_type> entries;
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            return std::nullopt;
        auto entry = read(element.toObject());
        if (!entry)
            return std::nullopt;
        entries.append(std::move(*entry));
    }
    return entries;
}

} // namespace

QCoro::Task<std::optional<QJsonArray>> ApiService::_getLibraryArray(QString path, QString key) {
    auto tokenRead = _sessionToken();
    const std::optional<QString> token = co_await tokenRead;
    if (!token)
        co_return std::nullopt;
    auto request = _send(HttpMethod::Get, std::move(path), _headers(false, token));
    const ServiceResponse response = co_await request;
    if (!response.isOk())
        co_return std::nullopt;
    const std::optional<QJsonValue> json = decodeJsonBody(response.body, JsonDecoding::Tolerant);
    if (!json || !json->isObject())
        co_return std::nullopt;
    const QJsonValue list = json->toObject().value(key);
    if (!list.isArray())
        co_return std::nullopt;
    co_return list.toArray();
}

QCoro::Task<bool> ApiService::_sendLibraryChange(HttpMethod method, QString path,
                                                 std::optional<QByteArray> body) {
    auto tokenRead = _sessionToken();
    const std::optional<QString> token = co_await tokenRead;
    if (!token)
        co_return false;
    auto request = _send(method, std::move(path), _headers(body.has_value(), token), body);
    const ServiceResponse response = co_await request;
    co_return response.isOk();
}

QCoro::Task<QList<WatchHistoryItem>> ApiService::getProfileHistory(QString profileId) {
    if (profileId.isEmpty())
        co_return {};
    auto fetch = _getLibraryArray(ApiConstants::profileHistoryEndpoint(profileId),
                                  QStringLiteral("history"));
    const std::optional<QJsonArray> array = co_await fetch;
    if (!array)
        co_return {};
    co_return readEntries(*array, [](const QJsonObject &json) {
        return WatchHistoryItem::fromJson(json);
    }).value_or(QList<WatchHistoryItem>());
}

QCoro::Task<bool> ApiService::saveProfileHistory(QString profileId, WatchHistoryItem item) {
    if (profileId.isEmpty())
        co_return false;
    auto change =
        _sendLibraryChange(HttpMethod::Post, ApiConstants::profileHistoryEndpoint(profileId),
                           QJsonDocument(item.toJson()).toJson(QJsonDocument::Compact));
    co_return co_await change;
}

QCoro::Task<bool> ApiService::removeFromProfileHistory(QString profileId, QString itemId) {
    if (profileId.isEmpty() || itemId.isEmpty())
        co_return false;
    // The item id may be a whole stream link; it stays one path segment.
    auto change = _sendLibraryChange(HttpMethod::Delete,
                                     ApiConstants::profileHistoryEndpoint(profileId) + u'/' +
                                         ApiConstants::pathSegment(itemId),
                                     std::nullopt);
    co_return co_await change;
}

QCoro::Task<bool> ApiService::clearProfileHistory(QString profileId) {
    if (profileId.isEmpty())
        co_return false;
    auto change = _sendLibraryChange(HttpMethod::Delete,
                                     ApiConstants::profileHistoryEndpoint(profileId), std::nullopt);
    co_return co_await change;
}

QCoro::Task<QList<MediaItem>> ApiService::getProfileWatchlist(QString profileId) {
    if (profileId.isEmpty())
        co_return {};
    auto fetch = _getLibraryArray(ApiConstants::profileWatchlistEndpoint(profileId),
                                  QStringLiteral("watchlist"));
    const std::optional<QJsonArray> array = co_await fetch;
    if (!array)
        co_return {};
    co_return readEntries(*array, [](const QJsonObject &json) {
        return std::optional<MediaItem>(MediaItem::fromJson(json));
    }).value_or(QList<MediaItem>());
}

QCoro::Task<bool> ApiService::addToProfileWatchlist(QString profileId, MediaItem item) {
    if (profileId.isEmpty())
        co_return false;
    auto change =
        _sendLibraryChange(HttpMethod::Post, ApiConstants::profileWatchlistEndpoint(profileId),
                           QJsonDocument(item.toJson()).toJson(QJsonDocument::Compact));
    co_return co_await change;
}

QCoro::Task<bool> ApiService::removeFromProfileWatchlist(QString profileId, QString itemId) {
    if (profileId.isEmpty() || itemId.isEmpty())
        co_return false;
    auto change = _sendLibraryChange(HttpMethod::Delete,
                                     ApiConstants::profileWatchlistEndpoint(profileId) + u'/' +
                                         ApiConstants::pathSegment(itemId),
                                     std::nullopt);
    co_return co_await change;
}

} // namespace kavex
