#include "core/network/url_policy.h"

namespace kavex {

bool isHttpUrlWithHost(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

bool isHttpUrlWithHost(const QString &text) {
    return isHttpUrlWithHost(QUrl(text, QUrl::StrictMode));
}

} // namespace kavex
