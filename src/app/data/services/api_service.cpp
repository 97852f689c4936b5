#include "data/services/api_service.h"

#include "platform/session_token_store.h"

#include <QNetworkAccessManager>

namespace kavex {

ApiService::ApiService() {
    m_reachability.setProbe([this] { return _probeService(); });
}

ApiService &ApiService::instance() {
    static ApiService service;
    return service;
}

void ApiService::configure(const AppConfig &config, QNetworkAccessManager *network,
                           SessionTokenStore *tokens, ServiceTimeouts timeouts) {
    m_config = config;
    m_constants = ApiConstants(config.serviceBaseUrl);
    m_network = network;
    m_tokens = tokens;
    m_timeouts = timeouts;
    ++m_configuration;
    m_reachability.reset();
}

QCoro::Task<std::optional<QString>> ApiService::getSavedToken() {
    if (!m_tokens)
        co_return std::nullopt;
    auto read = m_tokens->readToken();
    co_return co_await read;
}

QCoro::Task<bool> ApiService::saveToken(QString token) {
    if (!m_tokens)
        co_return false;
    auto write = m_tokens->writeToken(std::move(token));
    co_return co_await write;
}

QCoro::Task<bool> ApiService::clearToken() {
    if (!m_tokens)
        co_return true;
    auto clear = m_tokens->clearToken();
    const bool cleared = co_await clear;
    co_return cleared;
}

QCoro::Task<std::optional<QString>> ApiService::_sessionToken() {
    auto saved = getSavedToken();
    std::optional<QString> token = co_await saved;
    if (!token || token->isEmpty())
        co_return std::nullopt;
    co_return token;
}

QList<RawHeader> ApiService::_getHeaders() const {
    return {
        {QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")},
        {QByteArrayLiteral("User-Agent"), m_config.clientIdentifier.toUtf8()},
        {QByteArrayLiteral("X-API-Token"), m_config.apiAccessValue.toUtf8()},
    };
}

QList<RawHeader> ApiService::_headers(bool jsonBody, const std::optional<QString> &bearerToken,
                                      BearerPlacement placement) const {
    QList<RawHeader> headers;
    if (jsonBody)
        headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
    const auto appendBearer = [&] {
        if (bearerToken)
            headers.append({QByteArrayLiteral("Authorization"), "Bearer " + bearerToken->toUtf8()});
    };
    if (placement == BearerPlacement::BeforeCommonHeaders)
        appendBearer();
    headers.append(_getHeaders());
    if (placement == BearerPlacement::AfterCommonHeaders)
        appendBearer();
    return headers;
}

ApiOutcome<QJsonValue> ApiService::_decodeAnswer(const ServiceResponse &response) {
    if (!response.completed())
        return ApiOutcome<QJsonValue>::failure(response.fault);
    std::optional<QJsonValue> json = decodeJsonBody(response.body, JsonDecoding::Tolerant);
    if (!json)
        return ApiOutcome<QJsonValue>::failure(
            jsonBodyError(response.body, JsonDecoding::Tolerant));
    return ApiOutcome<QJsonValue>::success(std::move(*json));
}

QCoro::Task<ServiceResponse> ApiService::_send(HttpMethod method, QString pathAndQuery,
                                               QList<RawHeader> headers,
                                               std::optional<QByteArray> body,
                                               std::optional<std::chrono::milliseconds> deadline) {
    ServiceRequest request;
    request.method = method;
    request.url = m_constants.url(pathAndQuery);
    request.headers = std::move(headers);
    request.body = std::move(body);
    request.deadline = deadline.value_or(m_timeouts.request);
    const quint64 configuration = m_configuration;
    auto sent = sendServiceRequest(m_network.get(), std::move(request));
    ServiceResponse response = co_await sent;
    if (configuration == m_configuration)
        m_reachability.record(response.contact);
    co_return response;
}

QCoro::Task<void> ApiService::_probeService() {
    auto request = _send(HttpMethod::Get, ApiConstants::genresEndpoint(), _getHeaders());
    co_await request;
}

} // namespace kavex
