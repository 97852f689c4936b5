// Devices signed in to the account: list, remote sign-out, linking another device by the code
// it shows, and the report of what this device is.

#include "data/services/api_service.h"
#include "data/services/current_device.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kavex {

QCoro::Task<QList<UserDevice>> ApiService::getDevices() {
    auto tokenRead = _sessionToken();
    const std::optional<QString> token = co_await tokenRead;
    if (!token)
        co_return {};
    auto request = _send(HttpMethod::Get, ApiConstants::devicesEndpoint(), _headers(false, token));
    const ServiceResponse response = co_await request;
    if (!response.isOk())
        co_return {};
    const std::optional<QJsonValue> json = decodeJsonBody(response.body, JsonDecoding::Tolerant);
    if (!json || !json->isObject())
        co_return {};
    const QJsonValue list = json->toObject().value(QStringLiteral("devices"));
    if (!list.isArray())
        co_return {};
    QList<UserDevice> devices;
    for (const QJsonValue &element : list.toArray()) {
        std::optional<UserDevice> device;
        if (element.isObject())
            device = UserDevice::fromJson(element.toObject());
        if (!device)
            co_return {};
        devices.append(std::move(*device));
    }
    co_return devices;
}

QCoro::Task<DeviceActionResult> ApiService::revokeDevice(QString deviceId) {
    auto tokenRead = _sessionToken();
    const std::optional<QString> token = co_await tokenRead;
    if (!token)
        co_return DeviceActionResult::failure(QStringLiteral("Sesión no válida"));
    const QByteArray body = writeOrderedJsonObject({
        {QStringLiteral("device_id"), deviceId},
        {QStringLiteral("token"), *token},
    });
    auto request =
        _send(HttpMethod::Post, ApiConstants::deviceRevokeEndpoint(), _headers(true, token), body);
    const ServiceResponse response = co_await request;
    const ApiOutcome<QJsonValue> decoded = _decodeAnswer(response);
    if (decoded.failed())
        co_return DeviceActionResult::failure(QStringLiteral("Error de conexión: ") +
                                              *decoded.error);
    const QJsonObject answer = decoded.value->toObject();
    if (response.status == 200 && answer.value(QStringLiteral("success")) == QJsonValue(true)) {
        co_return DeviceActionResult::success(
            {firstTextField(answer, {QStringLiteral("message")})
                 .value_or(QStringLiteral("Sesión remota cerrada exitosamente")),
             std::nullopt});
    }
    co_return DeviceActionResult::failure(
        firstTextField(answer, {QStringLiteral("error"), QStringLiteral("message")})
            .value_or(QStringLiteral("No se pudo cerrar la sesión del dispositivo")));
}

QCoro::Task<DeviceActionResult> ApiService::linkDeviceWithCode(QString code, QString deviceName,
                                                               QString deviceType) {
    QString normalized = code.trimmed().toUpper();
    if (!normalized.startsWith(u"KVX-"))
        normalized.prepend(QStringLiteral("KVX-"));

    auto tokenRead = _sessionToken();
    const std::optional<QString> token = co_await tokenRead;
    if (!token) {
        co_return DeviceActionResult::failure(
            QStringLiteral("Debes iniciar sesión para vincular dispositivos"));
    }
    const QByteArray body = writeOrderedJsonObject({
        {QStringLiteral("code"), normalized},
        {QStringLiteral("token"), *token},
        {QStringLiteral("device_name"), deviceName},
        {QStringLiteral("device_type"), deviceType},
    });
    auto request = _send(HttpMethod::Post, ApiConstants::activationConfirmEndpoint(),
                         _headers(true, token), body);
    const ServiceResponse response = co_await request;
    const ApiOutcome<QJsonValue> decoded = _decodeAnswer(response);
    if (decoded.failed()) {
        co_return DeviceActionResult::failure(
            QStringLiteral("Error de conexión al vincular el dispositivo: ") + *decoded.error);
    }
    const QJsonObject answer = decoded.value->toObject();
    if (response.status == 200 && answer.value(QStringLiteral("success")) == QJsonValue(true)) {
        co_return DeviceActionResult::success(
            {QStringLiteral(
                 "¡Dispositivo vinculado exitosamente! La sesión se inició en tu pantalla."),
             firstTextField(answer, {QStringLiteral("device_name")}).value_or(deviceName)});
    }
    // This endpoint puts its explanation in "message" first, unlike the revoke endpoint.
    co_return DeviceActionResult::failure(
        firstTextField(answer, {QStringLiteral("message"), QStringLiteral("error")})
            .value_or(
                QStringLiteral("Código inválido o expirado. Revisa la pantalla del dispositivo.")));
}

QCoro::Task<void> ApiService::syncCurrentDeviceInfo() {
    auto tokenRead = _sessionToken();
    const std::optional<QString> token = co_await tokenRead;
    if (!token)
        co_return;
    const QByteArray body = writeOrderedJsonObject({
        {QStringLiteral("token"), *token},
        {QStringLiteral("device_name"), currentDeviceName()},
        {QStringLiteral("device_type"), QStringLiteral("desktop")},
    });
    // Only a report: the answer does not matter, and it must never hold anything up for long.
    auto report = _send(HttpMethod::Post, ApiConstants::currentDeviceEndpoint(),
                        _headers(true, token), body, m_timeouts.deviceReport);
    co_await report;
}

} // namespace kavex
