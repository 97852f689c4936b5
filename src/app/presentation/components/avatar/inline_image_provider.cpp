#include "inline_image_provider.h"

#include <QBuffer>
#include <QImageReader>

namespace kavex {

namespace {

std::optional<QByteArray> decodeBase64(const QString &text) {
    auto result =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result || result.decoded.isEmpty())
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
    const std::optional<QByteArray> bytes = decodeBase64(id);
    if (!bytes)
        return {};
    QBuffer buffer;
    buffer.setData(*bytes);
    QImageReader reader(&buffer);
    const QSize full = reader.size();
    if (!requestedSize.isEmpty() && full.isValid()) {
        reader.setScaledSize(
            full.scaled(requestedSize, Qt::KeepAspectRatioByExpanding).boundedTo(full));
    }
    QImage image = reader.read();
    if (size)
        *size = image.size();
    return image;
}

} // namespace kavex
