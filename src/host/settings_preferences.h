#pragma once

#include "platform/preferences.h"

#include <QSettings>

namespace kavex::host {

/// Preferences in an INI file in the user's config dir (kavex/preferences.ini).
class SettingsPreferences final : public Preferences {
public:
    SettingsPreferences();
    std::optional<QString> readText(const QString &key) const override;
    void writeText(const QString &key, const QString &value) override;
    void remove(const QString &key) override;

private:
    mutable QSettings m_settings;
};

} // namespace kavex::host
