#pragma once

#include <QString>
#include <optional>

namespace kavex {

/// The service's base URL and the paths of its endpoints. Every helper that puts an outside
/// identifier into a path encodes it as a single path segment, so an identifier that is a whole
/// link ("https://host/a?b=c") stays one segment and cannot reach another endpoint or add a
/// query; ordinary identifiers ("p1", "abc123") come out unchanged.
class ApiConstants {
public:
    explicit ApiConstants(QString baseUrl = QString());

    /// The origin the settings name, without a trailing slash.
    const QString &baseUrl() const { return m_baseUrl; }
    /// The base URL followed by an already encoded path (and query).
    QString url(const QString &pathAndQuery) const { return m_baseUrl + pathAndQuery; }

    /// An absolute picture URL: "" for no path, absolute http(s) URLs unchanged, anything else
    /// joined to the base URL with exactly one "/" between them.
    QString resolveImageUrl(const QString &path) const;

    /// The URL the player may open for a stream link: a link that starts with "http" as it is,
    /// one without a scheme (relative to the service) joined to the base URL like a picture path.
    /// Nothing unless that gives an http(s) URL with a host: a link with another scheme (file:,
    /// rtmp:, javascript:) never reaches the player.
    std::optional<QString> playableUrl(const QString &link) const;

    /// Percent-encodes every byte of the UTF-8 form except letters, digits and "-._~".
    static QString pathSegment(const QString &identifier);
    /// Percent-encodes like a browser's encodeURIComponent: letters, digits and "-_.!~*'()"
    /// stay, every other byte of the UTF-8 form becomes "%" and two upper-case hex digits.
    static QString queryComponent(const QString &text);

    static QString contentsEndpoint() { return QStringLiteral("/api/contents"); }
    static QString top10Endpoint() { return QStringLiteral("/api/top10"); }
    static QString heroEndpoint() { return QStringLiteral("/api/hero"); }
    static QString genresEndpoint() { return QStringLiteral("/api/genres"); }
    static QString searchEndpoint() { return QStringLiteral("/api/search"); }
    static QString detailEndpoint(const QString &id);
    static QString seasonsEndpoint(const QString &id);
    static QString episodesEndpoint(const QString &id);
    static QString thumbPath() { return QStringLiteral("/thumb"); }

    static QString tokenValidationEndpoint() { return QStringLiteral("/api/auth/token"); }
    static QString authCheckEndpoint() { return QStringLiteral("/api/auth/check"); }
    static QString activationCodeEndpoint() { return QStringLiteral("/api/auth/activate/code"); }
    static QString activationCheckEndpoint() { return QStringLiteral("/api/auth/activate/check"); }
    static QString activationConfirmEndpoint() {
        return QStringLiteral("/api/auth/activate/confirm");
    }
    static QString qrGenerateEndpoint() { return QStringLiteral("/api/auth/qr/generate"); }
    static QString qrCheckEndpoint() { return QStringLiteral("/api/auth/qr/check"); }

    static QString profilesEndpoint() { return QStringLiteral("/api/user/profiles"); }
    static QString profileEndpoint(const QString &profileId);
    static QString profileHistoryEndpoint(const QString &profileId);
    static QString profileWatchlistEndpoint(const QString &profileId);

    static QString devicesEndpoint() { return QStringLiteral("/api/auth/devices"); }
    static QString deviceRevokeEndpoint() { return QStringLiteral("/api/auth/devices/revoke"); }
    static QString currentDeviceEndpoint() { return QStringLiteral("/api/auth/devices/current"); }

    static QString streamEndpoint() { return QStringLiteral("/api/stream"); }
    static QString streamTokenEndpoint() { return QStringLiteral("/token"); }
    static QString downloadPath() { return QStringLiteral("/dl"); }

private:
    QString m_baseUrl;
};

} // namespace kavex
