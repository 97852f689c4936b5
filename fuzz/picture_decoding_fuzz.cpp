// Picture decoding within the client's memory bounds, for downloaded pictures and for inline
// profile pictures ("data:" photo URLs in the account data):
// - decodePicture gives a picture of at most kMaxDecodedBytes, in a format the scene graph takes
//   as it is, or nothing; a picture whose file declares a larger size is refused (TooLarge)
//   before it is decoded. Whatever a decoder allocates on the way counts against the fuzzing
//   run's -rss_limit_mb and malloc limit, so a decoder that ignores the bound shows there;
// - decodeSizeFor never asks for more than the source, and for at least a pixel a side;
// - a "data:" photo gets an image:// source only when the text after its first "," is strict
//   Base64 of at most kMaxImageBytes, the id the QML engine hands the provider for that source is
//   that same text, and the provider decodes it within the same bounds.
// The first bytes choose the mode and the size the view asks for; the rest is the file or the
// photo URL.

#include "data/services/image_fetch.h"
#include "fuzz_check.h"
#include "presentation/components/avatar/inline_image_provider.h"
#include "presentation/components/avatar/user_avatar_rules.h"
#include "presentation/components/images/image_decoder.h"

#include <QGuiApplication>
#include <QImage>
#include <QUrl>

using namespace kavex;
using kavex::fuzz::ByteReader;

namespace {

bool sceneGraphFormat(const QImage &image) {
    return image.format() == QImage::Format_ARGB32_Premultiplied ||
           image.format() == QImage::Format_RGB32;
}

void checkDecoded(const DecodedPicture &picture) {
    if (picture.outcome != DecodedPicture::Outcome::Decoded) {
        KAVEX_FUZZ_CHECK(picture.image.isNull());
        return;
    }
    KAVEX_FUZZ_CHECK(!picture.image.isNull());
    KAVEX_FUZZ_CHECK(
        picture.image.sizeInBytes() <= kMaxDecodedBytes,
        QStringLiteral("%1 x %2").arg(picture.image.width()).arg(picture.image.height()));
    KAVEX_FUZZ_CHECK(sceneGraphFormat(picture.image));
}

void checkDecodeSize(QSize source, QSize request) {
    const QSize size = decodeSizeFor(source, request);
    if (source.width() <= 0 || source.height() <= 0) {
        KAVEX_FUZZ_CHECK(!size.isValid());
        return;
    }
    KAVEX_FUZZ_CHECK(size.width() >= 1 && size.height() >= 1);
    KAVEX_FUZZ_CHECK(size.width() <= source.width() && size.height() <= source.height(),
                     QStringLiteral("%1x%2 for %3x%4 asked %5x%6")
                         .arg(size.width())
                         .arg(size.height())
                         .arg(source.width())
                         .arg(source.height())
                         .arg(request.width())
                         .arg(request.height()));
}

void checkInlinePhoto(const QString &photoUrl, QSize request) {
    const QUrl source = UserAvatarRules::inlinePictureSource(photoUrl);
    if (source.isEmpty())
        return;
    KAVEX_FUZZ_CHECK(photoUrl.startsWith(u"data:"), photoUrl);
    const QString base64 = photoUrl.mid(photoUrl.indexOf(u',') + 1);
    const auto bytes =
        QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    KAVEX_FUZZ_CHECK(bytes && !bytes.decoded.isEmpty() && bytes.decoded.size() <= kMaxImageBytes,
                     base64);
    KAVEX_FUZZ_CHECK(source.scheme() == u"image" && source.host() == u"inline", source.toString());
    // As QQuickPixmap takes the id out of an image:// URL.
    const QString id = source.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
    KAVEX_FUZZ_CHECK(id == base64, id + u'\n' + base64);

    InlineImageProvider provider;
    QSize size;
    const QImage image = provider.requestImage(id, &size, request);
    KAVEX_FUZZ_CHECK(size == image.size());
    KAVEX_FUZZ_CHECK(image.isNull() || image.sizeInBytes() <= kMaxDecodedBytes);
}

} // namespace

// Fontconfig (reached through text in SVG) keeps its caches until the process ends.
extern "C" const char *__lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // Some formats (text in SVG) need the GUI side of Qt, which the program always has.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_picture_decoding";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // lives with the process
    // Decoders warn about every broken file; that is what the fuzzer feeds them.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    ByteReader in(data, size);
    const bool inlinePhoto = in.flag();
    const QSize request(in.byte() * 8, in.byte() * 8);
    const QSize source(in.raw<int32_t>(), in.raw<int32_t>());
    checkDecodeSize(source, request);
    checkDecodeSize(source, QSize(in.raw<int32_t>(), in.raw<int32_t>()));

    const QByteArray payload = in.rest();
    if (inlinePhoto)
        checkInlinePhoto(QString::fromLatin1(payload), request);
    else
        checkDecoded(decodePicture(payload, request));
    return 0;
}
