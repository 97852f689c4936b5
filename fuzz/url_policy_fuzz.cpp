// The client's URL rules on links and identifiers from the fuzzer (the service sends both):
// - a stream link becomes an http(s) URL with a host or nothing, and a link relative to the
//   service stays on the service's origin (scheme, host and port);
// - a relative picture path stays on the service's origin wherever the picture fetch would accept
//   the result, and "" stays "";
// - an identifier put in a path is one segment: only unreserved characters and escapes, decoding
//   to the identifier's UTF-8, after which the endpoint's own path goes on unchanged; Qt sends
//   that path as it is (it normalises paths before sending), or the request sender refuses it,
//   which only an identifier with a dot can make it do;
// - a query component carries no delimiter of its own and decodes to the text.

#include "core/constants/api_constants.h"
#include "core/network/url_policy.h"
#include "fuzz_check.h"

#include <QUrl>
#include <QUrlQuery>
#include <algorithm>

using namespace kavex;
using kavex::fuzz::ByteReader;

namespace {

// Base URLs as the settings give them (the check of the settings only lets http(s) with a host
// through); trailing slashes are dropped by ApiConstants.
const QString kBases[] = {
    QStringLiteral("https://svc.example"),
    QStringLiteral("http://127.0.0.1:8080"),
    QStringLiteral("https://svc.example/api/"),
    QStringLiteral("http://[::1]:9000/kavex"),
};

bool sameOrigin(const QUrl &url, const QUrl &base) {
    return url.scheme() == base.scheme() && url.host() == base.host() &&
           url.port() == base.port() && url.userInfo().isEmpty();
}

bool isUnreserved(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
           c == u'-' || c == u'.' || c == u'_' || c == u'~';
}

bool isUpperHex(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
}

void checkStreamLink(const ApiConstants &constants, const QUrl &base, const QString &link) {
    const std::optional<QString> playable = constants.playableUrl(link);
    if (!playable)
        return;
    KAVEX_FUZZ_CHECK(isHttpUrlWithHost(*playable), link + u'\n' + *playable);
    // Also as QNetworkRequest and the engine take it: tolerant parsing must agree on the host.
    const QUrl strict(*playable, QUrl::StrictMode);
    const QUrl tolerant(*playable);
    KAVEX_FUZZ_CHECK(tolerant.isValid() && tolerant.host() == strict.host(), *playable);
    if (link.startsWith(u"http"))
        KAVEX_FUZZ_CHECK(*playable == link, link + u'\n' + *playable);
    else
        KAVEX_FUZZ_CHECK(sameOrigin(strict, base), link + u'\n' + *playable);
}

void checkPicturePath(const ApiConstants &constants, const QUrl &base, const QString &path) {
    const QString resolved = constants.resolveImageUrl(path);
    KAVEX_FUZZ_CHECK(resolved.isEmpty() == path.isEmpty(), path);
    if (path.startsWith(u"http://") || path.startsWith(u"https://")) {
        KAVEX_FUZZ_CHECK(resolved == path);
        return;
    }
    // The picture fetch parses tolerantly and fetches only what passes this check.
    const QUrl fetched(resolved);
    if (isHttpUrlWithHost(fetched))
        KAVEX_FUZZ_CHECK(sameOrigin(fetched, base), path + u'\n' + resolved);
}

void checkPathSegment(const ApiConstants &constants, const QUrl &base, const QString &id) {
    const QString segment = ApiConstants::pathSegment(id);
    for (qsizetype i = 0; i < segment.size(); ++i) {
        const QChar c = segment.at(i);
        if (c == u'%') {
            KAVEX_FUZZ_CHECK(i + 2 < segment.size() && isUpperHex(segment.at(i + 1)) &&
                                 isUpperHex(segment.at(i + 2)),
                             segment);
            i += 2;
            continue;
        }
        KAVEX_FUZZ_CHECK(isUnreserved(c), segment);
    }
    KAVEX_FUZZ_CHECK(QByteArray::fromPercentEncoding(segment.toLatin1()) == id.toUtf8(), segment);

    const QString basePath = base.path();
    const QString endpoints[] = {
        ApiConstants::seasonsEndpoint(id),
        ApiConstants::profileHistoryEndpoint(id),
        ApiConstants::profileWatchlistEndpoint(QStringLiteral("p1")) + u'/' + segment,
    };
    for (const QString &endpoint : endpoints) {
        const QUrl url(constants.url(endpoint), QUrl::StrictMode);
        KAVEX_FUZZ_CHECK(url.isValid() && sameOrigin(url, base), url.toString());
        KAVEX_FUZZ_CHECK(!url.hasQuery() && !url.hasFragment(), url.toString());
        const QString path = url.path(QUrl::FullyEncoded);
        KAVEX_FUZZ_CHECK(path == basePath + endpoint, path + u'\n' + endpoint);
        // The request sender refuses what Qt would not send as written; only a dot can cause it.
        if (!sendsPathAsWritten(url)) {
            KAVEX_FUZZ_CHECK(id.contains(u'.'), path);
            continue;
        }
        // As QHttpNetworkRequest writes the request line.
        const QByteArray sent = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority |
                                              QUrl::FullyEncoded | QUrl::NormalizePathSegments);
        KAVEX_FUZZ_CHECK(sent == path.toLatin1(), path + u'\n' + QString::fromLatin1(sent));
    }
}

void checkQueryComponent(const ApiConstants &constants, const QString &text) {
    const QString component = ApiConstants::queryComponent(text);
    const bool plain = std::none_of(component.cbegin(), component.cend(), [](QChar c) {
        return c == u'&' || c == u'=' || c == u'#' || c == u'+' || c == u'?' || c == u'/' ||
               c.unicode() > 0x7e || c.unicode() <= 0x20;
    });
    KAVEX_FUZZ_CHECK(plain, component);
    KAVEX_FUZZ_CHECK(QByteArray::fromPercentEncoding(component.toLatin1()) == text.toUtf8(),
                     component);
    const QUrl url(
        constants.url(ApiConstants::streamEndpoint() + QStringLiteral("?url=") + component),
        QUrl::StrictMode);
    KAVEX_FUZZ_CHECK(url.isValid(), url.toString());
    const QUrlQuery query(url);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    KAVEX_FUZZ_CHECK(items.size() == 1 && items.constFirst().first == u"url", url.toString());
    // Sent as written; the service decodes it to the text's UTF-8 (checked above).
    KAVEX_FUZZ_CHECK(url.query(QUrl::FullyEncoded) == QStringLiteral("url=") + component,
                     url.toString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    ByteReader in(data, size);
    const QString baseText = kBases[in.below(std::size(kBases))];
    const ApiConstants constants(baseText);
    const QUrl base(constants.baseUrl(), QUrl::StrictMode);
    // UTF-8 text, or UTF-16 code units (unpaired surrogates included) when the flag says so.
    const bool utf16 = in.flag();
    const QByteArray bytes = in.rest();
    const QString text =
        utf16 ? QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2)
              : QString::fromUtf8(bytes);

    checkStreamLink(constants, base, text);
    checkStreamLink(constants, base, text.trimmed());
    checkPicturePath(constants, base, text);
    checkPathSegment(constants, base, text);
    checkQueryComponent(constants, text);
    isLoopbackHost(text);
    return 0;
}
