// Viewer profiles of the signed-in account. Listing fails quietly; the changes report the
// service's own words (see ApiOutcome).

#include "data/services/api_service.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kavex {

namespace {

/// The body of a refused change: its "error", else its "message", else `fallback`.
QString refusalText(const std::optional<QJsonValue> &json, const QString &fallback) {
    const QJsonObject body = json ? json->toObject() : QJsonObject();
    return firstTextField(body, {QStringLiteral("error"), QStringLiteral("message")})
        .value_or(fallback);
}

} // namespace

QCoro::Task<QList<AccountProfile>> ApiService::getProfiles() {
    auto tokenRead = _sessionToken();
    const std::optional<QString> token = co_await tokenRead;
    if (!token)
        co_return {};
    auto request = _send(HttpMethod::Get, ApiConstants::profilesEndpoint(), _headers(false, token));
    const ServiceResponse response = co_await request;
    if (!response.isOk())
        co_return {};
    const std::optional<QJsonValue> json = decodeJsonBody(response.body, JsonDecoding::Tolerant);
    if (!json || !json->isObject())
        co_return {};
    const QJsonValue list = json->toObject().value(QStringLiteral("profiles"));
    if (!list.isArray())
        co_return {};
    QList<AccountProfile> profiles;
    for (const QJsonValue &element : list.toArray()) {
        if (!element.isObject())
            co_return {};
        profiles.append(AccountProfile::fromJson(element.toObject()));
    }
    co_return profiles;
}

QCoro::Task<ApiOutcome<AccountProfile>> ApiService::createProfile(QString avatarId, bool isKids,
                                                                  QString name) {
    auto save = _saveProfile(HttpMethod::Post, ApiConstants::profilesEndpoint(), avatarId, isKids,
                             name, QStringLiteral("Error al crear perfil"));
    co_return co_await save;
}

QCoro::Task<ApiOutcome<AccountProfile>>
ApiService::updateProfile(QString profileId, QString avatarId, bool isKids, QString name) {
    auto save = _saveProfile(HttpMethod::Put, ApiConstants::profileEndpoint(profileId), avatarId,
                             isKids, name, QStringLiteral("Error al actualizar perfil"));
    co_return co_await save;
}

QCoro::Task<ApiOutcome<AccountProfile>> ApiService::_saveProfile(HttpMethod method, QString path,
                                                                 QString avatarId, bool isKids,
                                                                 QString name,
                                                                 QString defaultError) {
    auto tokenRead = _sessionToken();
    const std::optional<QString> token = co_await tokenRead;
    if (!token)
        co_return ApiOutcome<AccountProfile>{};
    const QByteArray body = writeOrderedJsonObject({
        {QStringLiteral("name"), name.trimmed()},
        {QStringLiteral("avatar"), avatarId},
        {QStringLiteral("is_kids"), isKids},
    });
    auto request = _send(method, std::move(path), _headers(true, token), body);
    const ServiceResponse response = co_await request;
    // The body explains a refusal too, so it is read whatever the status.
    const ApiOutcome<QJsonValue> answer = _decodeAnswer(response);
    if (answer.failed())
        co_return ApiOutcome<AccountProfile>::failure(*answer.error);
    const QJsonValue profile = answer.value->toObject().value(QStringLiteral("profile"));
    if (response.status == 200 && profile.isObject())
        co_return ApiOutcome<AccountProfile>::success(AccountProfile::fromJson(profile.toObject()));
    co_return ApiOutcome<AccountProfile>::failure(refusalText(answer.value, defaultError));
}

QCoro::Task<ApiOutcome<bool>> ApiService::deleteProfile(QString profileId) {
    auto tokenRead = _sessionToken();
    const std::optional<QString> token = co_await tokenRead;
    if (!token)
        co_return ApiOutcome<bool>::success(false);
    auto request =
        _send(HttpMethod::Delete, ApiConstants::profileEndpoint(profileId), _headers(false, token));
    const ServiceResponse response = co_await request;
    const ApiOutcome<QJsonValue> answer = _decodeAnswer(response);
    if (answer.failed())
        co_return ApiOutcome<bool>::failure(*answer.error);
    const QJsonObject body = answer.value->toObject();
    if (response.status == 200 && (body.value(QStringLiteral("success")) == QJsonValue(true) ||
                                   body.value(QStringLiteral("deleted")) == QJsonValue(true)))
        co_return ApiOutcome<bool>::success(true);
    co_return ApiOutcome<bool>::failure(
        refusalText(answer.value, QStringLiteral("Error al eliminar perfil")));
}

} // namespace kavex
