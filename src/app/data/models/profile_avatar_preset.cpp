#include "data/models/profile_avatar_preset.h"

namespace kavex {

namespace {

QList<ProfileAvatarPreset> makePresets() {
    const auto preset = [](const char *id, const QString &name, QRgb first, QRgb second, QRgb third,
                           const char *icon, bool isKids) {
        return ProfileAvatarPreset{
            QString::fromLatin1(id),
            name,
            {QColor::fromRgb(first), QColor::fromRgb(second), QColor::fromRgb(third)},
            QString::fromLatin1(icon),
            isKids};
    };
    return {
        preset("horus_gold", QStringLiteral("Horus Dorado"), 0xFFE066, 0xD4AF37, 0x8C6D15, "crown",
               false),
        preset("amun_cyan", QStringLiteral("Amun Neón"), 0x00E5FF, 0x007AFF, 0x0044B2, "sparkles",
               false),
        preset("anubis_purple", QStringLiteral("Anubis Púrpura"), 0xD080FF, 0x8E2DE2, 0x4A00E0,
               "moon", false),
        preset("bastet_pink", QStringLiteral("Bastet Carmín"), 0xFF6584, 0xFF2A6D, 0xB5074B,
               "heart", false),
        preset("osiris_emerald", QStringLiteral("Osiris Esmeralda"), 0x00F2FE, 0x4FACFE, 0x0072B2,
               "shield", false),
        preset("ra_solar", QStringLiteral("Ra Solar"), 0xFFB347, 0xFF7E40, 0xFF3366, "sun", false),
        preset("kids_sparkle", QStringLiteral("Mundo Niños"), 0xFF6FD8, 0x3813C2, 0x10E7FF,
               "gamepad-2", true),
    };
}

} // namespace

const QList<ProfileAvatarPreset> &ProfileAvatarPreset::all() {
    static const QList<ProfileAvatarPreset> presets = makePresets();
    return presets;
}

} // namespace kavex
