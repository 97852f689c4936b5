#include "data/models/user_profile.h"

#include "data/models/json_fields.h"

namespace kavex {

UserProfile UserProfile::fromJson(const QJsonObject &json) {
    UserProfile user;
    const QJsonValue id = json.value(QLatin1String("user_id"));
    if (auto integer = jsonInteger(id)) {
        user.userId = *integer;
    } else if (auto text = jsonText(id)) {
        bool ok = false;
        const qint64 parsed = text->toLongLong(&ok, 10);
        user.userId = ok ? parsed : 0;
    }
    if (auto firstName = jsonText(json.value(QLatin1String("first_name"))))
        user.firstName = *firstName;
    user.username = jsonText(json.value(QLatin1String("username"))).value_or(QString());
    user.photoUrl = jsonText(json.value(QLatin1String("photo_url"))).value_or(QString());
    return user;
}

} // namespace kavex
