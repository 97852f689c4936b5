/*
 * Sits between the HTTP library's std::string requests and responses and the Qt types used by the
 * route code. The readers turn absent or malformed input into an empty string or nullopt, so a
 * handler tests the result and answers through sendError, which itself goes through sendJson.
 * Control requests pass a chain of checks built on headerValue and the loopback tests, and the
 * first failing check decides the answer. The rest are functions over their arguments, apart from
 * the random and clock readers, and no request state is kept between calls.
 */
#include "http_helpers.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace kavex::demo {

// Only objects and arrays are serialised. A bare string, number or boolean goes out as null, so
// callers wrap such values in an object.
void sendJson(httplib::Response &res, int status, const QJsonValue &body) {
    QByteArray bytes;
    if (body.isObject())
        bytes = QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
    else if (body.isArray())
        bytes = QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact);
    else
        bytes = "null";
    res.status = status;
    res.set_content(bytes.constData(), size_t(bytes.size()), "application/json; charset=utf-8");
}

void sendError(httplib::Response &res, int status, const QString &message) {
    sendJson(res, status, QJsonObject{{"error", message}});
}

// An empty body is a parse error too, so it gives nullopt just like an array or broken JSON.
std::optional<QJsonObject> jsonObjectBody(const httplib::Request &req) {
    QJsonParseError error;
    const auto doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.body), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

QString queryParam(const httplib::Request &req, const char *name) {
    if (!req.has_param(name))
        return {};
    return QString::fromStdString(req.get_param_value(name));
}

QString headerValue(const httplib::Request &req, const char *name) {
    return QString::fromStdString(req.get_header_value(name));
}

// Index 0 is the whole matched path and 1 the first capture group. An index past the last group
// gives an empty string.
QString pathMatch(const httplib::Request &req, int index) {
    if (index >= int(req.matches.size()))
        return {};
    return QString::fromStdString(req.matches[size_t(index)].str());
}

QString bearerToken(const httplib::Request &req) {
    const QString value = headerValue(req, "Authorization").trimmed();
    // The prefix includes the space. The value is trimmed first, so a header holding just the
    // scheme word no longer matches and gives an empty token.
    static const QString prefix = QStringLiteral("Bearer ");
    if (!value.startsWith(prefix, Qt::CaseInsensitive))
        return {};
    return value.mid(prefix.size()).trimmed();
}

std::optional<QByteArray> decodeBase64Url(const QString &text) {
    // Characters outside Latin-1 become "?", which is not in the Base64url alphabet, so the strict
    // decoding below rejects them.
    const QByteArray input = text.trimmed().toLatin1();
    if (input.isEmpty())
        return std::nullopt;
    const auto result = QByteArray::fromBase64Encoding(
        input, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return *result;
}

QString foldForSearch(const QString &text) {
    // Decomposition splits "é" into "e" and a combining accent, which the loop then drops. Without
    // it the accented letter would be one character and stay. " Acción  Ñu" ends as "accion nu",
    // so both sides of a comparison must be folded.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar ch : decomposed) {
        if (ch.category() == QChar::Mark_NonSpacing)
            continue;
        folded.append(ch);
    }
    return folded.toCaseFolded().simplified();
}

bool isLoopbackAddress(const std::string &address) {
    return address == "127.0.0.1" || address == "::1" || address == "::ffff:127.0.0.1";
}

namespace {

bool isOwnLoopbackAuthority(const QString &authority, int port) {
    const QString lower = authority.toLower();
    for (const QLatin1StringView name :
         {QLatin1StringView("127.0.0.1"), QLatin1StringView("localhost"),
          QLatin1StringView("[::1]")}) {
        // The whole authority must be equal, port included. The bare name is accepted on port 80
        // alone, where clients leave the default port out.
        if (lower == name + u':' + QString::number(port) || (port == 80 && lower == name))
            return true;
    }
    return false;
}

} // namespace

std::optional<Refusal> refuseControlRequest(const httplib::Request &req, int port) {
    if (!isLoopbackAddress(req.remote_addr))
        return Refusal{403, QStringLiteral("Solo desde este equipo")};
    // A missing Host header reads as an empty string, matches no name and is refused.
    if (!isOwnLoopbackAuthority(headerValue(req, "Host").trimmed(), port))
        return Refusal{403, QStringLiteral("Host ajeno a este servicio")};
    // Clients other than browsers usually send no Origin, so its absence is accepted. An Origin of
    // "null" or one with https fails the scheme test.
    if (req.has_header("Origin")) {
        static const QString scheme = QStringLiteral("http://");
        const QString origin = headerValue(req, "Origin").trimmed();
        if (!origin.startsWith(scheme, Qt::CaseInsensitive) ||
            !isOwnLoopbackAuthority(origin.mid(scheme.size()), port))
            return Refusal{403, QStringLiteral("Origen ajeno a este servicio")};
    }
    // Every control body is JSON, which a page elsewhere cannot send without a preflight; a
    // request without a body type is one with no body (the reset).
    if (req.has_header("Content-Type")) {
        // Cuts off parameters, so "application/json; charset=utf-8" is accepted.
        const QString type = headerValue(req, "Content-Type").section(u';', 0, 0).trimmed();
        if (type.compare(QLatin1StringView("application/json"), Qt::CaseInsensitive) != 0)
            return Refusal{415, QStringLiteral("Solo se acepta application/json")};
    }
    return std::nullopt;
}

std::string pathForLog(const std::string &path) {
    // A path that ends at the list itself has no entry id, does not match and is logged unchanged.
    static const QRegularExpression entryPath(
        QStringLiteral("^(/api/user/profiles/[^/]+/(?:history|watchlist))/.+$"));
    const QString text = QString::fromStdString(path);
    const auto match = entryPath.match(text);
    if (match.hasMatch())
        return (match.captured(1) + QStringLiteral("/<id>")).toStdString();
    return path;
}

// With a size of 1000, "bytes=-200" gives 800 to 999, "bytes=500-2000" gives 500 to 999 and
// "bytes=1000-" is unsatisfiable. Numbers too large for 64 bits fall back to the whole file.
ByteRange parseByteRange(const QString &header, qint64 size) {
    // Only one "bytes=" range is honoured; anything else is ignored and the whole file is sent,
    // which the HTTP rules allow.
    static const QRegularExpression single(
        QStringLiteral("^\\s*bytes\\s*=\\s*(\\d*)\\s*-\\s*(\\d*)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = single.match(header);
    if (!match.hasMatch())
        return {};
    const QString firstText = match.captured(1);
    const QString lastText = match.captured(2);
    if (firstText.isEmpty() && lastText.isEmpty())
        return {};

    bool ok = true;
    if (firstText.isEmpty()) {
        // Suffix form: the last N bytes.
        const qint64 count = lastText.toLongLong(&ok);
        if (!ok)
            return {};
        if (count == 0 || size == 0)
            return {ByteRange::Kind::Unsatisfiable, 0, -1};
        return {ByteRange::Kind::Partial, qMax<qint64>(0, size - count), size - 1};
    }

    const qint64 first = firstText.toLongLong(&ok);
    if (!ok)
        return {};
    qint64 last = size - 1;
    if (!lastText.isEmpty()) {
        last = lastText.toLongLong(&ok);
        // Compared before clamping: on 1000 bytes "1500-1600" must go on to be unsatisfiable,
        // while clamping first would make last 999 and treat the range as malformed.
        if (!ok || last < first)
            return {};
        last = qMin(last, size - 1);
    }
    if (first >= size)
        return {ByteRange::Kind::Unsatisfiable, 0, -1};
    return {ByteRange::Kind::Partial, first, last};
}

quint32 stableHash(QByteArrayView bytes) {
    quint32 hash = 2166136261u;
    for (const char c : bytes) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, and the
        // multiplication relies on unsigned wrap-around. Changing either changes every drawn
        // picture.
        hash ^= quint8(c);
        hash *= 16777619u;
    }
    return hash;
}

// Two hex digits per byte, so 16 bytes give 32 characters, drawn from the operating system's
// generator.
QString randomHex(int bytes) {
    QByteArray raw(bytes, Qt::Uninitialized);
    for (auto &b : raw)
        b = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(raw.toHex());
}

qint64 nowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace kavex::demo
