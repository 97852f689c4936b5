#include "data/models/json_fields.h"

#include <QCborValue>
#include <QLocale>
#include <algorithm>
#include <limits>

namespace kavex {

namespace {

QString realText(double value) {
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // A whole real keeps its ".0" so that it never passes for an integer once it is text.
    bool plain = true;
    for (const QChar c : text) {
        if (!c.isDigit() && c != u'-') {
            plain = false;
            break;
        }
    }
    if (plain)
        text += QLatin1String(".0");
    return text;
}

} // namespace

std::optional<QString> jsonText(const QJsonValue &value) {
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        // QJsonDocument keeps whole numbers as integers and the rest as reals.
        const QCborValue cbor = QCborValue::fromJsonValue(value);
        if (cbor.isInteger())
            return QString::number(cbor.toInteger());
        return realText(value.toDouble());
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return std::nullopt;
    }
}

std::optional<qint64> jsonInteger(const QJsonValue &value) {
    if (!value.isDouble())
        return std::nullopt;
    const QCborValue cbor = QCborValue::fromJsonValue(value);
    if (!cbor.isInteger())
        return std::nullopt;
    return cbor.toInteger();
}

std::optional<int> jsonInt(const QJsonValue &value) {
    const std::optional<qint64> integer = jsonInteger(value);
    if (!integer)
        return std::nullopt;
    constexpr qint64 lowest = std::numeric_limits<int>::min();
    constexpr qint64 highest = std::numeric_limits<int>::max();
    return int(std::clamp(*integer, lowest, highest));
}

QStringList jsonTextList(const QJsonArray &array) {
    QStringList list;
    list.reserve(array.size());
    for (const QJsonValue element : array)
        list.append(jsonText(element).value_or(QString()));
    return list;
}

QJsonValue jsonNullable(const std::optional<QString> &text) {
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

QJsonValue jsonNullable(const std::optional<QStringList> &list) {
    return list ? QJsonValue(QJsonArray::fromStringList(*list)) : QJsonValue(QJsonValue::Null);
}

} // namespace kavex
