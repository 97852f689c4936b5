#include "settings_preferences.h"

namespace kavex::host {

SettingsPreferences::SettingsPreferences()
    : m_settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("kavex"),
                 QStringLiteral("preferences")) {}

std::optional<QString> SettingsPreferences::readText(const QString &key) const {
    const QVariant value = m_settings.value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

void SettingsPreferences::writeText(const QString &key, const QString &value) {
    m_settings.setValue(key, value);
    m_settings.sync(); // written through a temporary file and renamed: a crash never halves it
}

void SettingsPreferences::remove(const QString &key) {
    m_settings.remove(key);
    m_settings.sync();
}

} // namespace kavex::host
