#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace kavex {

/// The body as UTF-8 text, whatever charset the response names; nullopt when the bytes are not
/// valid UTF-8.
std::optional<QString> decodeUtf8Body(const QByteArray &body);

/// Plain JSON: the parsed object or array, or nullopt for anything that is not valid JSON.
std::optional<QJsonValue> parseJson(const QString &text);

/// JSON from a service that writes the non-standard numbers Infinity and NaN: ": Infinity"
/// becomes ": 999999", ": -Infinity" becomes ": -999999" and ": NaN" becomes ": null" (only
/// these exact forms) before parsing.
std::optional<QJsonValue> _safeJsonDecode(const QString &text);

/// Which parser an endpoint reads its body with.
enum class JsonDecoding { Plain, Tolerant };

/// UTF-8 decoding followed by the chosen parser.
std::optional<QJsonValue> decodeJsonBody(const QByteArray &body, JsonDecoding decoding);

/// A JSON object written with its keys in the given order (the service documents some bodies
/// key by key, and QJsonObject would sort them).
QByteArray writeOrderedJsonObject(const QList<QPair<QString, QJsonValue>> &fields);

/// The text form of the first of `keys` that `object` holds with a scalar value (absent and null
/// are skipped); nullopt when none does.
std::optional<QString> firstTextField(const QJsonObject &object, const QStringList &keys);

/// Why `decodeJsonBody` failed, for the calls that pass a failure's text on to their caller.
QString jsonBodyError(const QByteArray &body, JsonDecoding decoding);

} // namespace kavex
