#include "data/models/user_device.h"

#include "data/models/json_fields.h"

#include <cmath>

namespace kavex {

namespace {

// Above this a number is taken as milliseconds: as seconds it would lie thousands of years
// ahead.
constexpr double kMillisecondsThreshold = 200000000000.0;
// ±100,000,000 days around the epoch, the range of dates other clients of the service accept.
constexpr double kMaxEpochMs = 8.64e15;

std::optional<QDateTime> fromEpochNumber(double number) {
    const double ms = std::trunc(number > kMillisecondsThreshold ? number : number * 1000.0);
    if (!(std::abs(ms) <= kMaxEpochMs))
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::LocalTime);
}

QString countAgo(qint64 count, const char *singular, const char *plural) {
    return QStringLiteral("Activo hace %1 %2")
        .arg(count)
        .arg(QString::fromUtf8(count == 1 ? singular : plural));
}

} // namespace

std::optional<QDateTime> parseDate(const QJsonValue &value, const QDateTime &now) {
    if (value.isDouble())
        return fromEpochNumber(value.toDouble());
    if (value.isString()) {
        const QString text = value.toString();
        const QDateTime iso = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (iso.isValid())
            return iso.toLocalTime();
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (ok)
            return fromEpochNumber(number);
    }
    return now;
}

std::optional<UserDevice> UserDevice::fromJson(const QJsonObject &json, const QDateTime &now) {
    UserDevice device;
    device.deviceId = jsonText(json.value(QLatin1String("device_id"))).value_or(QString());
    if (auto name = jsonText(json.value(QLatin1String("device_name"))))
        device.deviceName = *name;
    if (auto type = jsonText(json.value(QLatin1String("device_type"))))
        device.deviceType = type->toLower();

    const std::optional<QDateTime> created =
        parseDate(json.value(QLatin1String("created_at")), now);
    const std::optional<QDateTime> lastActive =
        parseDate(json.value(QLatin1String("last_active")), now);
    if (!created || !lastActive)
        return std::nullopt;
    device.createdAt = *created;
    device.lastActive = *lastActive;

    const QJsonValue current = json.value(QLatin1String("is_current"));
    device.isCurrent = current.isBool() && current.toBool();
    return device;
}

QString UserDevice::typeLabel() const {
    if (deviceType == QLatin1String("tv"))
        return QStringLiteral("Smart TV");
    if (deviceType == QLatin1String("desktop"))
        return QStringLiteral("Computadora");
    if (deviceType == QLatin1String("tablet"))
        return QStringLiteral("Tablet");
    if (deviceType == QLatin1String("mobile"))
        return QStringLiteral("Teléfono Móvil");
    if (deviceType == QLatin1String("web"))
        return QStringLiteral("Navegador Web");
    return QStringLiteral("Dispositivo");
}

QString UserDevice::typeIcon() const {
    if (deviceType == QLatin1String("tv"))
        return QStringLiteral("tv");
    if (deviceType == QLatin1String("desktop"))
        return QStringLiteral("laptop");
    if (deviceType == QLatin1String("tablet"))
        return QStringLiteral("tablet");
    if (deviceType == QLatin1String("mobile"))
        return QStringLiteral("smartphone");
    if (deviceType == QLatin1String("web"))
        return QStringLiteral("globe");
    return QStringLiteral("monitor");
}

QString UserDevice::formattedLastActive(const QDateTime &now) const {
    if (isCurrent)
        return QStringLiteral("En uso ahora");
    const qint64 seconds = lastActive.msecsTo(now) / 1000;
    if (seconds < 120)
        return QStringLiteral("Activo hace unos instantes");
    const qint64 minutes = seconds / 60;
    if (minutes <= 59)
        return countAgo(minutes, "minuto", "minutos");
    const qint64 hours = minutes / 60;
    if (hours <= 23)
        return countAgo(hours, "hora", "horas");
    const qint64 days = hours / 24;
    if (days <= 6)
        return countAgo(days, "día", "días");
    const QDate date = lastActive.toLocalTime().date();
    return QStringLiteral("Última actividad: %1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year());
}

} // namespace kavex
