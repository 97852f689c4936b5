#pragma once

#include "platform/preferences.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>

namespace kavex {

/// The player's volume (0..100; muting is volume 0) as the user last left it, so the next player
/// and the next run of the app start with it. Local preferences only.
class VolumePreferences {
public:
    static constexpr auto kStoreKey = "kavex_player_volume";

    explicit VolumePreferences(Preferences *preferences)
        : m_preferences(preferences) {}

    /// None when nothing readable was stored; a stored value is clamped to 0..100.
    std::optional<double> read() const {
        if (!m_preferences)
            return std::nullopt;
        const std::optional<QString> text = m_preferences->readText(QString::fromLatin1(kStoreKey));
        bool ok = false;
        const double volume = text ? text->toDouble(&ok) : 0;
        if (!ok || !std::isfinite(volume))
            return std::nullopt;
        return std::clamp(volume, 0.0, 100.0);
    }

    void write(double volume) {
        if (m_preferences && std::isfinite(volume))
            m_preferences->writeText(QString::fromLatin1(kStoreKey),
                                     QString::number(std::clamp(volume, 0.0, 100.0)));
    }

private:
    Preferences *m_preferences = nullptr;
};

} // namespace kavex
