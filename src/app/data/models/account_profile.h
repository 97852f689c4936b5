#pragma once

#include "data/models/profile_avatar_preset.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

namespace kavex {

/// A viewer profile of the account (up to five; each has its own history and watchlist).
struct AccountProfile {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString avatar MEMBER avatar)
    Q_PROPERTY(bool isKids MEMBER isKids)
    Q_PROPERTY(QDateTime createdAt MEMBER createdAt)

public:
    QString id = QStringLiteral("p_default");
    QString name = QStringLiteral("Usuario");
    QString avatar = QStringLiteral("horus_gold"); // a preset id
    bool isKids = false;
    QDateTime createdAt;

    /// `now` stands in for a missing or unreadable "created_at".
    static AccountProfile fromJson(const QJsonObject &json,
                                   const QDateTime &now = QDateTime::currentDateTime());
    QJsonObject toJson() const;

    ProfileAvatarPreset preset() const { return getPresetById(avatar); }

    /// The preset with exactly this id, or the first preset when none has it.
    static ProfileAvatarPreset getPresetById(const QString &presetId);

    friend bool operator==(const AccountProfile &, const AccountProfile &) = default;
};

} // namespace kavex

Q_DECLARE_METATYPE(kavex::AccountProfile)
