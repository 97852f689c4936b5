/*
 * Builds picture, stream and endpoint addresses from one base URL. The constructor strips its
 * trailing slashes, and the joins rely on that. Endpoint helpers return only a path that starts
 * with "/", for url() to append to the base.
 */
#include "core/constants/api_constants.h"

#include "core/network/url_policy.h"

#include <QByteArray>
#include <QUrl>

namespace kavex {

ApiConstants::ApiConstants(QString baseUrl)
    : m_baseUrl(std::move(baseUrl)) {
    while (m_baseUrl.endsWith(u'/'))
        m_baseUrl.chop(1);
}

QString ApiConstants::resolveImageUrl(const QString &path) const {
    if (path.isEmpty())
        return QString();
    if (path.startsWith(u"http://") || path.startsWith(u"https://"))
        return path;
    if (path.startsWith(u'/'))
        return m_baseUrl + path;
    return m_baseUrl + u'/' + path;
}

std::optional<QString> ApiConstants::playableUrl(const QString &link) const {
    const QString absolute = link.startsWith(u"http")        ? link
                             : QUrl(link).scheme().isEmpty() ? resolveImageUrl(link)
                                                             : QString();
    return isHttpUrlWithHost(absolute) ? std::optional<QString>(absolute) : std::nullopt;
}

QString ApiConstants::pathSegment(const QString &identifier) {
    // Percent-encoded output is pure ASCII, so Latin-1 loses nothing; "a/b" gives "a%2Fb".
    return QString::fromLatin1(identifier.toUtf8().toPercentEncoding());
}

QString ApiConstants::queryComponent(const QString &text) {
    // The argument lists characters to leave bare; "a b&c" gives "a%20b%26c".
    return QString::fromLatin1(text.toUtf8().toPercentEncoding(QByteArrayLiteral("!~*'()")));
}

QString ApiConstants::detailEndpoint(const QString &id) {
    return QStringLiteral("/api/detail/") + pathSegment(id);
}

QString ApiConstants::seasonsEndpoint(const QString &id) {
    return detailEndpoint(id) + QStringLiteral("/seasons");
}

QString ApiConstants::episodesEndpoint(const QString &id) {
    return detailEndpoint(id) + QStringLiteral("/episodes");
}

QString ApiConstants::profileEndpoint(const QString &profileId) {
    return profilesEndpoint() + u'/' + pathSegment(profileId);
}

QString ApiConstants::profileHistoryEndpoint(const QString &profileId) {
    return profileEndpoint(profileId) + QStringLiteral("/history");
}

QString ApiConstants::profileWatchlistEndpoint(const QString &profileId) {
    return profileEndpoint(profileId) + QStringLiteral("/watchlist");
}

} // namespace kavex
