#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QString>
#include <optional>

namespace kavex {

/// A device (session) signed in to the account.
struct UserDevice {
    Q_GADGET
    Q_PROPERTY(QString deviceId MEMBER deviceId)
    Q_PROPERTY(QString deviceName MEMBER deviceName)
    Q_PROPERTY(QString deviceType MEMBER deviceType)
    Q_PROPERTY(QDateTime createdAt MEMBER createdAt)
    Q_PROPERTY(QDateTime lastActive MEMBER lastActive)
    Q_PROPERTY(bool isCurrent MEMBER isCurrent)
    Q_PROPERTY(QString typeLabel READ typeLabel)
    Q_PROPERTY(QString typeIcon READ typeIcon)
    Q_PROPERTY(QString formattedLastActive READ formattedLastActiveNow)

public:
    QString deviceId;
    QString deviceName = QStringLiteral("Dispositivo KAVEX");
    QString deviceType = QStringLiteral("other"); // lower case: "tv", "desktop", ...
    QDateTime createdAt;
    QDateTime lastActive;
    bool isCurrent = false;

    /// None when a date is a number of milliseconds outside the representable range; `now`
    /// stands in for dates that are missing or unreadable.
    static std::optional<UserDevice> fromJson(const QJsonObject &json,
                                              const QDateTime &now = QDateTime::currentDateTime());

    QString typeLabel() const;
    QString typeIcon() const; // stroke icon role name
    QString formattedLastActive(const QDateTime &now) const;
    QString formattedLastActiveNow() const {
        return formattedLastActive(QDateTime::currentDateTime());
    }

    friend bool operator==(const UserDevice &, const UserDevice &) = default;
};

/// The service's loose date: epoch seconds or milliseconds (numbers above 200000000000 are
/// milliseconds), as a number or numeric text, or ISO-8601 text; anything else reads as `now`.
/// None when the milliseconds fall outside the representable range.
std::optional<QDateTime> parseDate(const QJsonValue &value, const QDateTime &now);

} // namespace kavex

Q_DECLARE_METATYPE(kavex::UserDevice)
