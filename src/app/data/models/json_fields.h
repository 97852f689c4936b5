#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>

namespace kavex {

// Tolerant field readers shared by the records. The service is loose about types (a year may
// come as a number, an id as a number), so readers take whatever scalar is there.

/// The text form of a JSON scalar: texts as they are, integers in decimal, reals in their
/// shortest round-trip form, booleans as "true"/"false". Null, absent, arrays and objects have
/// no text form.
std::optional<QString> jsonText(const QJsonValue &value);
std::optional<QString> jsonText(QJsonValueConstRef value);

/// A whole JSON number that fits 64 bits ("3", not "3.5" nor "\"3\""). QJsonDocument keeps
/// no trace of how a number was written, so "3.0" counts as whole too.
std::optional<qint64> jsonInteger(const QJsonValue &value);
std::optional<qint64> jsonInteger(QJsonValueConstRef value);

/// `jsonInteger` for counts and positions, clamped to the range of int.
std::optional<int> jsonInt(const QJsonValue &value);
std::optional<int> jsonInt(QJsonValueConstRef value);

/// Each element's text form, in order; an element without one (null, list, object) becomes ""
/// so that positions (episode numbers) stay aligned.
QStringList jsonTextList(const QJsonArray &array);

/// Writers: an absent value is written as JSON null.
QJsonValue jsonNullable(const std::optional<QString> &text);
QJsonValue jsonNullable(const std::optional<QStringList> &list);

} // namespace kavex
