#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

namespace kavex {

/// The signed-in account, read from the "user" object of a sign-in or check answer.
struct UserProfile {
    Q_GADGET
    Q_PROPERTY(qint64 userId MEMBER userId)
    Q_PROPERTY(QString firstName MEMBER firstName)
    Q_PROPERTY(QString username MEMBER username)
    Q_PROPERTY(QString photoUrl MEMBER photoUrl)

public:
    qint64 userId = 0;
    QString firstName = QStringLiteral("Usuario");
    QString username;
    QString photoUrl;

    static UserProfile fromJson(const QJsonObject &json);

    friend bool operator==(const UserProfile &, const UserProfile &) = default;
};

} // namespace kavex

Q_DECLARE_METATYPE(kavex::UserProfile)
