/*
 * Answers yes-or-no questions about a URL or host, without any network access.
 */
#include "core/network/url_policy.h"

#include <QHostAddress>
#include <QStringList>

namespace kavex {

bool isHttpUrlWithHost(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

bool isHttpUrlWithHost(const QString &text) {
    return isHttpUrlWithHost(QUrl(text, QUrl::StrictMode));
}

bool sendsPathAsWritten(const QUrl &url) {
    // Decoding comes before the split, so "%2E%2E" is found as ".." and an encoded slash also
    // separates segments.
    const QStringList segments = url.path(QUrl::FullyDecoded).split(u'/');
    if (segments.contains(QStringLiteral(".")) || segments.contains(QStringLiteral("..")))
        return false;
    return url.adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyEncoded) ==
           url.path(QUrl::FullyEncoded);
}

bool isLoopbackHost(const QString &host) {
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    // Only IP literals parse here; another host name gives a null address and false, with no DNS
    // lookup.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace kavex
