#pragma once

#include <QQuickImageProvider>
#include <QUrl>

namespace kavex {

/// Serves pictures carried in the URL itself as "image://inline/<Base64>", decoded off the UI
/// thread at the size the view asks for (covering it, so a cropping view loses no sharpness),
/// within the limits of downloaded pictures: at most kMaxImageBytes of file and the decoder's
/// bound on the declared size.
class InlineImageProvider final : public QQuickImageProvider {
public:
    static constexpr const char *providerId = "inline";

    InlineImageProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    /// The URL that shows this Base64 text, or an empty URL when it is not valid Base64 (strict:
    /// no stray characters) or holds more than kMaxImageBytes, so that a broken or oversized
    /// picture never reaches the decoder.
    static QUrl sourceFor(const QString &base64);
};

} // namespace kavex
