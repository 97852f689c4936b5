/*
 * Converts a viewer profile to and from JSON and looks up its avatar preset. Both directions use
 * the same keys and the same ISO date form with milliseconds, so they must change together.
 */
#include "data/models/account_profile.h"

#include "data/models/json_fields.h"

namespace kavex {

AccountProfile AccountProfile::fromJson(const QJsonObject &json, const QDateTime &now) {
    AccountProfile profile;
    // When no text comes back, the member keeps its default, here "p_default"; the name and avatar
    // work the same way.
    if (auto id = jsonText(json.value(QLatin1String("id"))))
        profile.id = *id;
    if (auto name = jsonText(json.value(QLatin1String("name"))))
        profile.name = *name;
    if (auto avatar = jsonText(json.value(QLatin1String("avatar"))))
        profile.avatar = *avatar;
    const QJsonValue kids = json.value(QLatin1String("is_kids"));
    // Only a JSON true counts; the number 1 or the text "true" gives false.
    profile.isKids = kids.isBool() && kids.toBool();

    const std::optional<QString> created = jsonText(json.value(QLatin1String("created_at")));
    const QDateTime parsed =
        created ? QDateTime::fromString(*created, Qt::ISODateWithMs) : QDateTime();
    // A time with no ISO-8601 form ("9999-12-31T24:00:00" is in the year 10000) would be written
    // as "" and come back as another time, so it counts as unreadable.
    profile.createdAt =
        parsed.isValid() && !parsed.toString(Qt::ISODateWithMs).isEmpty() ? parsed : now;
    return profile;
}

QJsonObject AccountProfile::toJson() const {
    QJsonObject json;
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("name"), name);
    json.insert(QLatin1String("avatar"), avatar);
    json.insert(QLatin1String("is_kids"), isKids);
    // An invalid createdAt is written as "", which fromJson then replaces with its `now`.
    json.insert(QLatin1String("created_at"), createdAt.toString(Qt::ISODateWithMs));
    return json;
}

ProfileAvatarPreset AccountProfile::getPresetById(const QString &presetId) {
    const QList<ProfileAvatarPreset> &presets = ProfileAvatarPreset::all();
    for (const ProfileAvatarPreset &preset : presets) {
        if (preset.id == presetId)
            return preset;
    }
    // Needs a non-empty preset list, since constFirst() has no fallback.
    return presets.constFirst();
}

} // namespace kavex
