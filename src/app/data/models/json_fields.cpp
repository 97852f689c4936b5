/*
 * Reads loosely typed JSON scalars as optional texts and integers, and writes optionals back with
 * null for absent. The public overloads only pick the argument type; the work is in the templates,
 * where texts build on the integer check. Nothing here reports an error: a value that does not
 * suit comes back as an absent one.
 */
#include "data/models/json_fields.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace kavex {

namespace {

// The readers take both whole values and references into a parsed object or array; the
// references skip building a QJsonValue (and its reference count) for every field.
template<typename Value>
std::optional<qint64> integerOf(const Value &value) {
    if (!value.isDouble())
        return std::nullopt;
    const double real = value.toDouble();
    constexpr double limit = 9223372036854775808.0; // 2^63
    // NaN differs from itself and so fails the first test. The upper bound is excluded because
    // 2^63 is one past the largest qint64, while -2^63 still fits.
    if (real != std::trunc(real) || real < -limit || real >= limit)
        return std::nullopt;
    // Asks the value itself rather than casting `real`, which is exact only up to 2^53:
    // 9007199254740993 would become 9007199254740992.
    return value.toInteger();
}

template<typename Value>
std::optional<QString> textOf(const Value &value) {
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        // Whole numbers go first so that an id reads as plain digits: 3.0 gives "3", while 3.5
        // falls through to the shortest real form.
        if (auto integer = integerOf(value))
            return QString::number(*integer);
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return std::nullopt;
    }
}

std::optional<int> clampedInt(std::optional<qint64> integer) {
    if (!integer)
        return std::nullopt;
    constexpr qint64 lowest = std::numeric_limits<int>::min();
    constexpr qint64 highest = std::numeric_limits<int>::max();
    // Clamping in 64 bits comes before the narrowing, so 3000000000 becomes 2147483647 instead of
    // wrapping to a negative count.
    return int(std::clamp(*integer, lowest, highest));
}

} // namespace

std::optional<QString> jsonText(const QJsonValue &value) {
    return textOf(value);
}

std::optional<QString> jsonText(QJsonValueConstRef value) {
    return textOf(value);
}

std::optional<qint64> jsonInteger(const QJsonValue &value) {
    return integerOf(value);
}

std::optional<qint64> jsonInteger(QJsonValueConstRef value) {
    return integerOf(value);
}

std::optional<int> jsonInt(const QJsonValue &value) {
    return clampedInt(integerOf(value));
}

std::optional<int> jsonInt(QJsonValueConstRef value) {
    return clampedInt(integerOf(value));
}

QStringList jsonTextList(const QJsonArray &array) {
    QStringList list;
    list.reserve(array.size());
    for (auto it = array.constBegin(), end = array.constEnd(); it != end; ++it)
        list.append(textOf(*it).value_or(QString()));
    return list;
}

QJsonValue jsonNullable(const std::optional<QString> &text) {
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

QJsonValue jsonNullable(const std::optional<QStringList> &list) {
    // A present but empty list is written as [], distinct from null.
    return list ? QJsonValue(QJsonArray::fromStringList(*list)) : QJsonValue(QJsonValue::Null);
}

} // namespace kavex
