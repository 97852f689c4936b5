#pragma once

#include <QList>
#include <QVariant>
#include <QVariantList>

namespace kavex {

/// A list of records as QML reads it: each record wrapped in a QVariant.
template<typename T>
QVariantList toVariantList(const QList<T> &values) {
    QVariantList list;
    list.reserve(values.size());
    for (const T &value : values)
        list.append(QVariant::fromValue(value));
    return list;
}

} // namespace kavex
