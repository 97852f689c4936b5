#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>

namespace kavex {

/// The keys of each object that a JSON text holds under `key`, in the order the text writes
/// them, by the JSON Pointer of that object (RFC 6901: "/items/3/calidades"). QJsonObject sorts
/// its keys; this is for the few records whose key order means something.
///
/// Empty when the text is not one JSON value this reader can follow to its end; an object that
/// names a key twice is left out. Either way the caller keeps QJsonObject's order. Scalars are
/// skipped without being checked: the text has been parsed as JSON already.
QHash<QString, QStringList> jsonObjectKeyOrders(QByteArrayView utf8, QLatin1StringView key);

} // namespace kavex
