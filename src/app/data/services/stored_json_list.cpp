/*
 * Reads and writes JSON arrays as text in the preferences, and builds the keys that keep each
 * profile's list apart. Reading distinguishes nothing stored, an empty array, from text that is no
 * array, `nullopt`, so that callers can treat the two differently.
 */
#include "data/services/stored_json_list.h"

#include "core/logging/log_categories.h"
#include "platform/preferences.h"

#include <QJsonDocument>

namespace kavex {

std::optional<QJsonArray> readStoredArray(const Preferences *preferences, const QString &key) {
    const std::optional<QString> text = preferences ? preferences->readText(key) : std::nullopt;
    if (!text || text->isEmpty())
        return QJsonArray();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        qCDebug(lcStore) << "unreadable stored list under" << key;
        return std::nullopt;
    }
    return document.array();
}

void writeStoredArray(Preferences *preferences, const QString &key, const QJsonArray &array) {
    if (!preferences) {
        qCWarning(lcStore) << "no preferences configured; list not stored under" << key;
        return;
    }
    preferences->writeText(key,
                           QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
}

// Base "list" with profile "7" gives "list_7"; without a profile, or with an empty id, the plain
// "list" is used.
QString profileStoreKey(const QString &base, const std::optional<QString> &profileId) {
    if (profileId && !profileId->isEmpty())
        return base + u'_' + *profileId;
    return base;
}

} // namespace kavex
