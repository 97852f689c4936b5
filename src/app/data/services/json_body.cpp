#include "data/services/json_body.h"

#include "data/models/json_fields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QUtf8StringView>

namespace kavex {

namespace {

QString repairNumbers(QString text) {
    text.replace(QStringLiteral(": Infinity"), QStringLiteral(": 999999"));
    text.replace(QStringLiteral(": -Infinity"), QStringLiteral(": -999999"));
    text.replace(QStringLiteral(": NaN"), QStringLiteral(": null"));
    return text;
}

std::optional<QJsonValue> parseUtf8(const QByteArray &utf8, QJsonParseError *error) {
    const QJsonDocument document = QJsonDocument::fromJson(utf8, error);
    if (document.isObject())
        return QJsonValue(document.object());
    if (document.isArray())
        return QJsonValue(document.array());
    return std::nullopt;
}

std::optional<QJsonValue> parse(const QString &text, QJsonParseError *error) {
    return parseUtf8(text.toUtf8(), error);
}

} // namespace

std::optional<QString> decodeUtf8Body(const QByteArray &body) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(body);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QJsonValue> parseJson(const QString &text) {
    return parse(text, nullptr);
}

std::optional<QJsonValue> _safeJsonDecode(const QString &text) {
    return parse(repairNumbers(text), nullptr);
}

std::optional<QJsonValue> decodeJsonBody(const QByteArray &body, JsonDecoding decoding) {
    // QJsonDocument refuses bytes that are not UTF-8 itself (overlong forms and encoded
    // surrogates included) and skips a leading byte order mark as the decoder does, so plain
    // JSON is parsed from the bytes as they came. Not after a backslash, though: it reads an
    // escape it does not know as the byte that follows, whatever that byte is, so the bytes are
    // checked first (a check, not a conversion).
    if (decoding == JsonDecoding::Plain) {
        if (!QUtf8StringView(body).isValidUtf8())
            return std::nullopt;
        return parseUtf8(body, nullptr);
    }
    const std::optional<QString> text = decodeUtf8Body(body);
    if (!text)
        return std::nullopt;
    return _safeJsonDecode(*text);
}

QByteArray writeOrderedJsonObject(const QList<QPair<QString, QJsonValue>> &fields) {
    // Each key and value is written by QJsonDocument inside a one-element array, whose brackets
    // are then dropped, so escaping stays Qt's.
    const auto bare = [](const QJsonValue &value) {
        const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        return wrapped.mid(1, wrapped.size() - 2);
    };
    QByteArray out("{");
    for (const auto &[key, value] : fields) {
        if (out.size() > 1)
            out += ',';
        out += bare(QJsonValue(key));
        out += ':';
        out += bare(value);
    }
    out += '}';
    return out;
}

std::optional<QString> firstTextField(const QJsonObject &object, const QStringList &keys) {
    for (const QString &key : keys) {
        if (std::optional<QString> text = jsonText(object.value(key)))
            return text;
    }
    return std::nullopt;
}

QString jsonBodyError(const QByteArray &body, JsonDecoding decoding) {
    const std::optional<QString> text = decodeUtf8Body(body);
    if (!text)
        return QStringLiteral("La respuesta no es texto UTF-8 válido");
    QJsonParseError error{};
    const QString source = decoding == JsonDecoding::Tolerant ? repairNumbers(*text) : *text;
    if (parse(source, &error))
        return QString();
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("Respuesta JSON no válida: ") + error.errorString();
    return QStringLiteral("Respuesta JSON no válida");
}

} // namespace kavex
