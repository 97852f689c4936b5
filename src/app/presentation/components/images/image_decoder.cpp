#include "presentation/components/images/image_decoder.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace kavex {

namespace {

int scaled(int length, double factor) {
    return std::max(1, int(std::lround(length * factor)));
}

QImage gpuFriendly(QImage image) {
    // Formats the scene graph uploads without another conversion on the render thread.
    if (image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.format() != QImage::Format_RGB32)
        return image.convertToFormat(QImage::Format_RGB32);
    return image;
}

} // namespace

QSize decodeSizeFor(QSize source, QSize request) {
    if (source.width() <= 0 || source.height() <= 0)
        return QSize();
    const int w = request.width() > 0 ? request.width() : 0;
    const int h = request.height() > 0 ? request.height() : 0;
    double factor = 1.0;
    if (w > 0 && h > 0)
        factor = std::max(double(w) / source.width(), double(h) / source.height());
    else if (w > 0)
        factor = double(w) / source.width();
    else if (h > 0)
        factor = double(h) / source.height();
    factor = std::min(factor, 1.0);
    return QSize(scaled(source.width(), factor), scaled(source.height(), factor));
}

QSize decodeRequestFor(QSize logical, qreal devicePixelRatio) {
    const qreal ratio =
        devicePixelRatio > 0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1.0;
    const auto physical = [ratio](int length) {
        if (length <= 0)
            return 0;
        // A hair of tolerance: 1.1 x 320 comes out just over 352, which must not become 353.
        // Bounded far above any picture's size, so the conversion cannot overflow.
        return int(std::ceil(std::min(length * ratio, 1e6) - 1e-6));
    };
    return QSize(physical(logical.width()), physical(logical.height()));
}

DecodedPicture decodePicture(const QByteArray &bytes, QSize request) {
    DecodedPicture result;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // Also bounds formats that cannot tell their size before decoding.
    reader.setAllocationLimit(int(kMaxDecodedBytes / (1024 * 1024)));

    QSize declared = reader.size();
    if (declared.isValid()) {
        if (qint64(declared.width()) * declared.height() * 4 > kMaxDecodedBytes) {
            result.outcome = DecodedPicture::Outcome::TooLarge;
            return result;
        }
        // The request is in display orientation; the reader scales before it rotates.
        const bool turned =
            reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        const QSize want = decodeSizeFor(declared, turned ? request.transposed() : request);
        if (want != declared)
            reader.setScaledSize(want);
    }

    QImage image = reader.read();
    if (image.isNull())
        return result;
    if (!declared.isValid()) {
        const QSize want = decodeSizeFor(image.size(), request);
        if (want != image.size())
            image = image.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    result.image = gpuFriendly(std::move(image));
    result.outcome = DecodedPicture::Outcome::Decoded;
    return result;
}

} // namespace kavex
