// Stream resolution, the channel-message token exchange, and the media files themselves.

#include "http_helpers.h"
#include "routes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>

namespace kavex::demo {

namespace {

// Upper limit for one read, so a long film is never loaded whole. A body of 1,000,000 bytes goes
// out in four reads: three of 262,144 bytes and one of 213,568.
constexpr qint64 kReadChunk = 256 * 1024;
constexpr int kDownloadLifetimeSeconds = 6 * 3600;

// Looks at the text after the last dot, in lower case, so "a.b.MKV" counts as mkv. The results are
// string literals and stay valid after the call.
const char *mediaType(const QString &fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QStringLiteral("mkv"))
        return "video/x-matroska";
    if (suffix == QStringLiteral("mp4") || suffix == QStringLiteral("m4v"))
        return "video/mp4";
    if (suffix == QStringLiteral("webm"))
        return "video/webm";
    return "application/octet-stream";
}

// Keeps a requested name inside the media folder: a slash is not in the allowed set and a leading
// dot is refused, so "a/b", ".." and ".hidden" all fail. The expression is compiled once.
bool plainFileName(const QString &name) {
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
    return allowed.match(name).hasMatch();
}

// Serves one file of the media folder, honouring a single byte range so players can seek.
void serveMediaFile(ServiceContext &ctx, const httplib::Request &req, httplib::Response &res,
                    const QString &name) {
    // The library would cut the body to the requested range a second time after this handler;
    // ranges are resolved here, so the parsed ones are dropped from the request it keeps.
    const_cast<httplib::Request &>(req).ranges.clear();

    const QString path = QDir(ctx.options.mediaDir).filePath(name);
    const QFileInfo info(path);
    // The name is tested first, so a refused one causes no file lookup. Folders fail isFile(), and
    // all these cases give the same 404.
    if (!plainFileName(name) || !info.isFile())
        return sendError(res, 404, QStringLiteral("Archivo no encontrado"));
    const qint64 size = info.size();
    // The content provider below runs after this function has returned, so it must share ownership
    // of the open file. The library stores the provider in a std::function, which has to be
    // copyable, and that rules out a unique_ptr.
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return sendError(res, 404, QStringLiteral("Archivo no encontrado"));

    res.set_header("Accept-Ranges", "bytes");
    // With a size of 100, "bytes=90-5000" becomes 90 to 99: status 206, "bytes 90-99/100" and a
    // length of 10. A header that is absent or ignored leaves the defaults below, the whole file
    // with status 200.
    const ByteRange range = parseByteRange(headerValue(req, "Range"), size);
    if (range.kind == ByteRange::Kind::Unsatisfiable) {
        res.status = 416;
        res.set_header("Content-Range", QStringLiteral("bytes */%1").arg(size).toStdString());
        return;
    }
    qint64 first = 0;
    qint64 last = size - 1;
    res.status = 200;
    if (range.kind == ByteRange::Kind::Partial) {
        first = range.first;
        last = range.last;
        res.status = 206;
        res.set_header(
            "Content-Range",
            QStringLiteral("bytes %1-%2/%3").arg(first).arg(last).arg(size).toStdString());
    }
    const qint64 length = last - first + 1;
    // Reached for an empty file asked for without a range, where last is -1 and the length 0. The
    // provider would treat its first empty read as a failure, so the empty body is set directly.
    if (length <= 0) {
        res.set_content("", mediaType(name));
        return;
    }
    res.set_content_provider(size_t(length), mediaType(name),
                             [file, first](size_t offset, size_t want, httplib::DataSink &sink) {
                                 // The offset counts from the start of the body, not of the file.
                                 // For the range 90 to 99, offset 4 means file byte 94.
                                 if (!file->seek(first + qint64(offset)))
                                     return false;
                                 const QByteArray chunk =
                                     file->read(qMin<qint64>(qint64(want), kReadChunk));
                                 // Nothing read means an error or a file that became shorter after
                                 // its size was taken. The promised length can no longer be met,
                                 // so false ends the transfer.
                                 if (chunk.isEmpty())
                                     return false;
                                 return sink.write(chunk.constData(), size_t(chunk.size()));
                             });
}

} // namespace

// The handlers keep a reference to ctx, so it must outlive the server. Links lead to files in two
// ways: "/api/stream" answers with a URL, while "/token" issues a token for "/dl". Both "/dl" and
// "/media" end in serveMediaFile, which does the name check.
void registerMediaRoutes(httplib::Server &server, ServiceContext &ctx) {
    server.Get("/api/stream", [&ctx](const httplib::Request &req, httplib::Response &res) {
        const QString link = queryParam(req, "url").trimmed();
        if (link.isEmpty())
            return sendError(res, 400, QStringLiteral("Falta el enlace"));
        const StreamTarget *target = ctx.catalogue.stream(link);
        if (!target) {
            return sendJson(res, 404,
                            QJsonObject{{"stream_url", QJsonValue::Null},
                                        {"error", QStringLiteral("Enlace desconocido")}});
        }
        switch (target->route) {
        case StreamTarget::Route::Service:
            return sendJson(res, 200,
                            QJsonObject{{"stream_url", ctx.baseUrl() + QStringLiteral("/media/") +
                                                           target->mediaFile}});
        // Here the link is itself a path on this service, so it is appended to the origin
        // unchanged and must begin with a slash.
        case StreamTarget::Route::Direct:
            return sendJson(res, 200, QJsonObject{{"stream_url", ctx.baseUrl() + link}});
        case StreamTarget::Route::TelegramOnly:
            // Channel posts are exchanged for a download token through "/token".
            return sendJson(res, 404,
                            QJsonObject{{"stream_url", QJsonValue::Null},
                                        {"error", QStringLiteral("Enlace de canal: usa /token")}});
        // Leaves the switch for the 404 after it, which keeps the same "stream_url" key with a
        // null value.
        case StreamTarget::Route::Unavailable:
            break;
        }
        sendJson(res, 404,
                 QJsonObject{{"stream_url", QJsonValue::Null},
                             {"error", QStringLiteral("Episodio no disponible")}});
    });

    server.Post("/token", [&ctx](const httplib::Request &req, httplib::Response &res) {
        if (headerValue(req, "X-API-Token") != ctx.options.accessValue)
            return sendError(res, 401, QStringLiteral("Acceso no autorizado"));
        const auto body = jsonObjectBody(req);
        // Ids may arrive as text or as numbers. Going through qint64 keeps all digits:
        // -1001234567890 stays as it is, where formatting the double directly would give
        // -1.00123e+12. A missing body or key yields empty text, which then goes through the
        // normal lookup.
        auto text = [&](const char *key) {
            const QJsonValue value = body ? body->value(key) : QJsonValue();
            return value.isDouble() ? QString::number(qint64(value.toDouble())) : value.toString();
        };
        // Two lookups: the message ids give a link, and the link gives the target. Failure of
        // either ends in the same 404.
        const auto link = ctx.catalogue.telegramLink(text("chat_id"), text("file_id"));
        const StreamTarget *target = link ? ctx.catalogue.stream(*link) : nullptr;
        if (!target)
            return sendError(res, 404, QStringLiteral("Mensaje no encontrado"));
        const QString token = randomHex(16);
        // Records which file the new token stands for. "/dl" reads this same map.
        ctx.store.transient(
            [&](AccountState &state) { state.downloads.insert(token, target->mediaFile); });
        sendJson(res, 200, QJsonObject{{"token", token}, {"expires_in", kDownloadLifetimeSeconds}});
    });

    server.Get("/dl", [&ctx](const httplib::Request &req, httplib::Response &res) {
        const QString token = queryParam(req, "token");
        // Tokens known to the catalogue come first, then those issued by "/token". value() returns
        // an empty string for an unknown token and does not add it to the map.
        auto file = ctx.catalogue.directDownloadFile(token);
        if (!file) {
            const QString issued = ctx.store.transient(
                [&](AccountState &state) { return state.downloads.value(token); });
            if (!issued.isEmpty())
                file = issued;
        }
        // An empty token is refused whatever the lookups gave.
        if (!file || token.isEmpty())
            return sendError(res, 404, QStringLiteral("Descarga no encontrada o caducada"));
        serveMediaFile(ctx, req, res, *file);
    });

    server.Get(R"(/media/([^/]+))", [&ctx](const httplib::Request &req, httplib::Response &res) {
        serveMediaFile(ctx, req, res, pathMatch(req, 1));
    });
}

} // namespace kavex::demo
