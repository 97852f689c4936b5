#include "avatar_presets.h"

#include "data/models/account_profile.h"

#include <QColor>

namespace kavex {

QVariantMap AvatarPresets::toVariant(const ProfileAvatarPreset &preset) {
    QVariantList colors;
    for (const QColor &color : preset.colors)
        colors.append(color);
    return {
        {QStringLiteral("id"), preset.id},
        {QStringLiteral("displayName"), preset.displayName},
        {QStringLiteral("colors"), colors},
        {QStringLiteral("icon"), preset.icon},
        {QStringLiteral("isKids"), preset.isKids},
    };
}

QVariantList AvatarPresets::presets() {
    QVariantList list;
    for (const ProfileAvatarPreset &preset : ProfileAvatarPreset::all())
        list.append(toVariant(preset));
    return list;
}

QVariantMap AvatarPresets::byId(const QString &presetId) {
    return toVariant(AccountProfile::getPresetById(presetId));
}

} // namespace kavex
