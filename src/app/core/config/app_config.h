#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QUrl>
#include <array>
#include <optional>

namespace kavex {

/// The client's settings. Values come from kavex.conf, each overridable by an environment
/// variable named KAVEX_ + the key in upper case; what neither gives takes the default below.
struct AppConfig {
    QString serviceBaseUrl;      // service_base_url: http(s) origin, no trailing slash
    QString apiAccessValue;      // api_access_value: sent as "X-API-Token"
    QString clientIdentifier;    // client_identifier: sent as "User-Agent"
    QString activationPage;      // activation_page: where a person confirms a device code
    QString telegramBotHandle;   // telegram_bot_handle
    QString telegramBotLink;     // telegram_bot_link
    QString telegramMessageHost; // telegram_message_host: host of Telegram message links
    QString qrCodeService; // qr_code_service: kept for completeness, QR codes are drawn locally

    /// Empty when the configuration is usable; otherwise a message for the user (Spanish).
    QString error;

    bool isValid() const { return error.isEmpty(); }
};

struct ConfigKey {
    const char *name;
    QString AppConfig::*field;
    const char *defaultValue;
};

/// Every setting with its default, in the order the README documents them.
const std::array<ConfigKey, 8> &configKeys();

/// Path of kavex.conf: $KAVEX_CONFIG, else <user config dir>/kavex/kavex.conf.
QString configFilePath(const QProcessEnvironment &env);

/// Reads the settings from the INI file at `filePath` (a missing file is fine) and `env`.
AppConfig loadAppConfig(const QString &filePath, const QProcessEnvironment &env);

/// Checks a base URL: http or https, a host, no path other than "/", no query or fragment.
/// Returns the normalised origin (no trailing slash), or nullopt.
std::optional<QString> normaliseBaseUrl(const QString &text);

} // namespace kavex
