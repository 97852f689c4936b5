#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace kavex {

/// No picture is decoded when its declared size would need more memory than this.
inline constexpr qint64 kMaxDecodedBytes = 64LL * 1024 * 1024;

struct DecodedPicture {
    enum class Outcome { Decoded, Undecodable, TooLarge };

    QImage image; // null unless Decoded
    Outcome outcome = Outcome::Undecodable;
};

/// The size to decode a picture of `source` pixels at for a use that asks for `request`
/// (width, height; 0 means free). One side given: that side, the other in proportion. Both
/// given: the smallest size that covers the box with the picture's own proportions, so a
/// non-matching picture is cropped by the view rather than squashed. Never larger than the
/// source: the GPU scales up for free, memory does not.
QSize decodeSizeFor(QSize source, QSize request);

/// The request, in physical pixels, for a view `logical` pixels large (a side of 0 is free) on a
/// screen of `devicePixelRatio`: each given side times the ratio, rounded up. A picture decoded
/// at the logical size would be stretched on a high-density screen and look blurred; one decoded
/// larger than the view is shrunk by the GPU, which blurs it too. A ratio that is not a positive
/// number counts as 1.
QSize decodeRequestFor(QSize logical, qreal devicePixelRatio);

/// Decodes image file bytes straight at `decodeSizeFor(declared size, request)` (JPEG scales
/// while decoding), honouring EXIF orientation. Refuses a picture whose declared size exceeds
/// kMaxDecodedBytes at 4 bytes a pixel before spending any memory on it. Thread-safe: it runs on
/// worker threads.
DecodedPicture decodePicture(const QByteArray &bytes, QSize request);

} // namespace kavex
