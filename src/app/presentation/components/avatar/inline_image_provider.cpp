#include "inline_image_provider.h"

#include "data/services/image_fetch.h"
#include "presentation/components/images/image_decoder.h"

namespace kavex {

namespace {

// The same bound as a downloaded picture's file, checked on the text before anything is
// decoded: the text arrives with the account data, whatever its size.
std::optional<QByteArray> decodeBase64(const QString &text) {
    constexpr qint64 maxTextLength = (kMaxImageBytes + 2) / 3 * 4;
    if (text.size() > maxTextLength)
        return std::nullopt;
    auto result =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result || result.decoded.isEmpty() || result.decoded.size() > kMaxImageBytes)
        return std::nullopt;
    return std::move(result.decoded);
}

} // namespace

InlineImageProvider::InlineImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image, ForceAsynchronousImageLoading) {}

QUrl InlineImageProvider::sourceFor(const QString &base64) {
    // Only the Base64 alphabet gets through, so the text is safe as a URL path as it is.
    for (const QChar c : base64) {
        if (c.unicode() > 0x7f)
            return {};
    }
    if (!decodeBase64(base64))
        return {};
    return QUrl(QStringLiteral("image://%1/%2").arg(QLatin1String(providerId), base64));
}

QImage InlineImageProvider::requestImage(const QString &id, QSize *size,
                                         const QSize &requestedSize) {
    // Decoded like a downloaded picture: refused when its declared size would take too much
    // memory, else straight at the size that covers the view's box.
    const std::optional<QByteArray> bytes = decodeBase64(id);
    QImage image = bytes ? decodePicture(*bytes, requestedSize).image : QImage();
    if (size)
        *size = image.size();
    return image;
}

} // namespace kavex
