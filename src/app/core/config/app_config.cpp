/*
 * Resolves each client setting from the environment, the INI file or a built-in default, then
 * checks the service address and the client identifier. One table ties a setting's name to the
 * AppConfig member it fills, and the loader walks that table, so lookup works alike for all
 * settings. Nothing is thrown for a bad value: the first problem found stays in the error field as
 * Spanish text, so isValid() has to be tested before the other fields are used.
 */
#include "core/config/app_config.h"

#include "core/logging/log_categories.h"
#include "core/network/url_policy.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace kavex {

// The size is part of the type, here and in the header, so a new setting changes both; a size
// larger than the list would leave entries with null names and members for the loader to follow.
const std::array<ConfigKey, 8> &configKeys() {
    // Defaults point at the local demo service that scripts/run starts.
    static const std::array<ConfigKey, 8> keys{{
        {"service_base_url", &AppConfig::serviceBaseUrl, "http://127.0.0.1:8787"},
        {"api_access_value", &AppConfig::apiAccessValue,
         "kavex_sec_0123456789abcdef0123456789abcdef"},
        {"client_identifier", &AppConfig::clientIdentifier, "KAVEX-Desktop/1.0.0"},
        {"activation_page", &AppConfig::activationPage, "http://127.0.0.1:8787/activate"},
        {"telegram_bot_handle", &AppConfig::telegramBotHandle, "@kavex_bot"},
        {"telegram_bot_link", &AppConfig::telegramBotLink, "https://t.me/kavex_bot"},
        {"telegram_message_host", &AppConfig::telegramMessageHost, "t.me"},
        {"qr_code_service", &AppConfig::qrCodeService, ""},
    }};
    return keys;
}

QString configFilePath(const QProcessEnvironment &env) {
    const QString explicitPath = env.value(QStringLiteral("KAVEX_CONFIG"));
    // An empty KAVEX_CONFIG counts as unset.
    if (!explicitPath.isEmpty())
        return explicitPath;
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("kavex/kavex.conf"));
}

std::optional<QString> normaliseBaseUrl(const QString &text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!isHttpUrlWithHost(url))
        return std::nullopt;
    if (url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return std::nullopt;
    if (!url.path().isEmpty() && url.path() != u"/")
        return std::nullopt;
    QString origin = url.toString(QUrl::RemovePath | QUrl::StripTrailingSlash);
    while (origin.endsWith(u'/'))
        origin.chop(1);
    return origin;
}

AppConfig loadAppConfig(const QString &filePath, const QProcessEnvironment &env) {
    AppConfig config;
    QSettings file(filePath, QSettings::IniFormat);
    for (const ConfigKey &key : configKeys()) {
        const QString envName = QStringLiteral("KAVEX_") + QString::fromLatin1(key.name).toUpper();
        QString value;
        // Presence decides, not content: an empty KAVEX_SERVICE_BASE_URL hides the file's value
        // and ends in the missing-address error below.
        if (env.contains(envName))
            value = env.value(envName);
        else if (file.contains(QLatin1String(key.name)))
            value = file.value(QLatin1String(key.name)).toString();
        else
            value = QString::fromLatin1(key.defaultValue);
        config.*key.field = value.trimmed();
    }

    if (config.serviceBaseUrl.isEmpty()) {
        config.error = QStringLiteral("Falta la dirección del servicio (service_base_url).");
    } else if (const auto origin = normaliseBaseUrl(config.serviceBaseUrl)) {
        // The session token travels with every call; in clear text only within this machine.
        const QUrl url(*origin);
        if (url.scheme() == u"http" && !isLoopbackHost(url.host())) {
            config.error = QStringLiteral("La dirección del servicio debe usar https, salvo que "
                                          "sea este mismo equipo (service_base_url): ") +
                           config.serviceBaseUrl;
        } else {
            // Replaced only on success; a refused address stays as entered, trimmed.
            config.serviceBaseUrl = *origin;
        }
    } else {
        config.error =
            QStringLiteral("La dirección del servicio no es válida (service_base_url): ") +
            config.serviceBaseUrl;
    }
    // Testing isValid() first keeps an address error from being overwritten by this one.
    if (config.isValid() && (!config.clientIdentifier.startsWith(u"KAVEX") ||
                             !config.clientIdentifier.endsWith(u"/1.0.0"))) {
        config.error = QStringLiteral("El identificador del cliente debe empezar por «KAVEX» y "
                                      "terminar en «/1.0.0» (client_identifier).");
    }
    if (!config.isValid())
        qCWarning(lcConfig).noquote() << "Configuration error:" << config.error << "in" << filePath;
    return config;
}

} // namespace kavex
