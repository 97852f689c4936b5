#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <array>

namespace kavex {

/// One of the fixed avatars a viewer profile can wear: three colours drawn as a diagonal
/// gradient (top left to bottom right) with a white stroke icon on top.
struct ProfileAvatarPreset {
    QString id;
    QString displayName;
    std::array<QColor, 3> colors;
    QString icon; // stroke icon role name, e.g. "crown"
    bool isKids = false;

    friend bool operator==(const ProfileAvatarPreset &, const ProfileAvatarPreset &) = default;

    /// The seven presets in their fixed order; the first ("horus_gold") is the fallback.
    static const QList<ProfileAvatarPreset> &all();
};

} // namespace kavex
