#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <httplib.h>
#include <optional>

namespace kavex::demo {

// JSON answers always carry an explicit UTF-8 charset; the catalogue is Spanish.
void sendJson(httplib::Response &res, int status, const QJsonValue &body);
void sendError(httplib::Response &res, int status, const QString &message);

// The request body parsed as a JSON object, or nothing when it is not one.
std::optional<QJsonObject> jsonObjectBody(const httplib::Request &req);

QString queryParam(const httplib::Request &req, const char *name);
QString headerValue(const httplib::Request &req, const char *name);
QString pathMatch(const httplib::Request &req, int index);

// The token of an "Authorization: Bearer <token>" header, empty when there is none.
QString bearerToken(const httplib::Request &req);

// Base64url text (RFC 4648 URL-safe alphabet), with or without "=" padding.
std::optional<QByteArray> decodeBase64Url(const QString &text);

// Lower-cased text with accents removed, for search and genre comparisons.
QString foldForSearch(const QString &text);

bool isLoopbackAddress(const std::string &address);

struct Refusal {
    int status = 403;
    QString message;
};

// Why a request to a test-control route is refused, or nothing when it may go on. Any page open
// in a browser on this machine can reach a loopback port, so being local is not enough: the Host
// must name this machine at the service's port (a page on a rebound name sends its own), a
// browser's Origin must be the service's own, and a body type a page may send cross-site without
// asking first is refused.
std::optional<Refusal> refuseControlRequest(const httplib::Request &req, int port);

// The request path as it may appear in the log: no query, and the entry id of a history or
// watchlist removal (which may be a stream link) replaced by a placeholder.
std::string pathForLog(const std::string &path);

// A single byte range of a "Range" request header, resolved against a file size.
struct ByteRange {
    enum class Kind {
        Whole,         // no usable range: answer 200 with the whole file
        Partial,       // answer 206 with bytes first..last (inclusive)
        Unsatisfiable, // answer 416
    };
    Kind kind = Kind::Whole;
    qint64 first = 0;
    qint64 last = -1;

    bool operator==(const ByteRange &) const = default;
};

ByteRange parseByteRange(const QString &header, qint64 size);

// FNV-1a: the same value on every run, so drawn pictures and captions never change.
quint32 stableHash(QByteArrayView bytes);

QString randomHex(int bytes);
qint64 nowMs();

} // namespace kavex::demo
