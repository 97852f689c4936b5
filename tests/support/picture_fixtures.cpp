#include "picture_fixtures.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QUrl>

namespace kavex::test {

namespace {

QByteArray encode(QSize size, QColor color, const char *format, int quality) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

ScriptedResponse picture(const QByteArray &body, const QByteArray &type) {
    ScriptedResponse response;
    response.body = body;
    response.headers = {{"Content-Type", type}};
    return response;
}

std::optional<ScriptedResponse> answerFor(const QString &path) {
    static const QRegularExpression slow(QStringLiteral("^/slow/(\\d+)(/.*)$"));
    static const QRegularExpression poster(QStringLiteral("^/poster/(\\d+)x(\\d+)"));
    static const QRegularExpression status(QStringLiteral("^/status/(\\d+)"));

    if (const auto match = slow.match(path); match.hasMatch()) {
        std::optional<ScriptedResponse> inner = answerFor(match.captured(2));
        if (inner)
            inner->delay = std::chrono::milliseconds(match.captured(1).toInt());
        return inner;
    }
    if (const auto match = poster.match(path); match.hasMatch()) {
        const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
        if (path.endsWith(u".jpg"))
            return picture(jpegBytes(size), "image/jpeg");
        return picture(pngBytes(size), "image/png");
    }
    if (path == u"/broken.jpg")
        return picture("these bytes are not a picture", "image/jpeg");
    if (path == u"/empty.png")
        return picture(QByteArray(), "image/png");
    if (const auto match = status.match(path); match.hasMatch()) {
        ScriptedResponse response = picture(QByteArray(), "image/png");
        response.status = match.captured(1).toInt();
        return response;
    }
    return std::nullopt;
}

} // namespace

QByteArray pngBytes(QSize size, QColor color) {
    return encode(size, color, "PNG", -1);
}

QByteArray jpegBytes(QSize size, QColor color, int quality) {
    return encode(size, color, "JPEG", quality);
}

ScriptedHttpServer::Responder pictureResponder() {
    return [](const RecordedRequest &request) {
        return answerFor(QUrl(QString::fromUtf8(request.target)).path());
    };
}

} // namespace kavex::test
