// Sign-in (pasted token, device code, Telegram QR session) and the current-user check.

#include "data/services/api_service.h"

#include <QJsonObject>

namespace kavex {

namespace {

/// The account of a token validation or check answer: "authenticated" must be the boolean true
/// and "user" an object.
std::optional<UserProfile> authenticatedUser(const ServiceResponse &response) {
    if (!response.isOk())
        return std::nullopt;
    const std::optional<QJsonValue> json = decodeJsonBody(response.body, JsonDecoding::Tolerant);
    if (!json || !json->isObject())
        return std::nullopt;
    const QJsonObject body = json->toObject();
    const QJsonValue user = body.value(QStringLiteral("user"));
    if (body.value(QStringLiteral("authenticated")) != QJsonValue(true) || !user.isObject())
        return std::nullopt;
    return UserProfile::fromJson(user.toObject());
}

} // namespace

QCoro::Task<std::optional<UserProfile>> ApiService::validateToken(QString token) {
    const QString trimmed = token.trimmed();
    const QByteArray body = writeOrderedJsonObject({{QStringLiteral("token"), trimmed}});
    auto request = _send(HttpMethod::Post, ApiConstants::tokenValidationEndpoint(),
                         _headers(true, std::nullopt), body);
    const ServiceResponse response = co_await request;
    const std::optional<UserProfile> user = authenticatedUser(response);
    if (!user)
        co_return std::nullopt;
    // A token the store could not keep would sign the user in for this screen only; every later
    // call would fail, so the sign-in fails now.
    auto save = saveToken(trimmed);
    if (!co_await save)
        co_return std::nullopt;
    co_return user;
}

QCoro::Task<std::optional<UserProfile>> ApiService::getCurrentUser() {
    auto tokenRead = _sessionToken();
    const std::optional<QString> token = co_await tokenRead;
    if (!token)
        co_return std::nullopt;
    auto request =
        _send(HttpMethod::Get, ApiConstants::authCheckEndpoint(), _headers(false, token));
    const ServiceResponse response = co_await request;
    co_return authenticatedUser(response);
}

QCoro::Task<std::optional<QJsonObject>> ApiService::generateActivationCode() {
    auto start = _startSignInSession(ApiConstants::activationCodeEndpoint());
    co_return co_await start;
}

QCoro::Task<std::optional<QJsonObject>> ApiService::generateTelegramQrSession() {
    auto start = _startSignInSession(ApiConstants::qrGenerateEndpoint());
    co_return co_await start;
}

QCoro::Task<std::optional<QJsonObject>> ApiService::_startSignInSession(QString path) {
    // An empty POST: the common headers identify the app.
    auto request = _send(HttpMethod::Post, std::move(path), _getHeaders(), QByteArray());
    const ServiceResponse response = co_await request;
    if (!response.isOk())
        co_return std::nullopt;
    const std::optional<QJsonValue> json = decodeJsonBody(response.body, JsonDecoding::Plain);
    if (!json || !json->isObject())
        co_return std::nullopt;
    co_return json->toObject();
}

QCoro::Task<std::optional<UserProfile>> ApiService::checkActivationCode(QString code) {
    auto check = _checkSignInSession(ApiConstants::activationCheckEndpoint() +
                                     QStringLiteral("?code=") + ApiConstants::queryComponent(code));
    co_return co_await check;
}

QCoro::Task<std::optional<UserProfile>> ApiService::checkTelegramQrSession(QString sessionId) {
    auto check =
        _checkSignInSession(ApiConstants::qrCheckEndpoint() + QStringLiteral("?session_id=") +
                            ApiConstants::queryComponent(sessionId));
    co_return co_await check;
}

QCoro::Task<std::optional<UserProfile>> ApiService::_checkSignInSession(QString pathAndQuery) {
    auto request = _send(HttpMethod::Get, std::move(pathAndQuery), _getHeaders());
    const ServiceResponse response = co_await request;
    if (!response.isOk())
        co_return std::nullopt;
    const std::optional<QJsonValue> json = decodeJsonBody(response.body, JsonDecoding::Plain);
    if (!json || !json->isObject())
        co_return std::nullopt;
    // Until the user confirms, the status is something else ("pending") and the caller polls.
    const QJsonObject body = json->toObject();
    const QJsonValue token = body.value(QStringLiteral("token"));
    const QJsonValue user = body.value(QStringLiteral("user"));
    if (body.value(QStringLiteral("status")) != QJsonValue(QStringLiteral("authenticated")) ||
        !token.isString() || !user.isObject())
        co_return std::nullopt;
    auto save = saveToken(token.toString());
    if (!co_await save)
        co_return std::nullopt;
    co_return UserProfile::fromJson(user.toObject());
}

} // namespace kavex
