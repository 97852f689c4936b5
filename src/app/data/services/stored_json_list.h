#pragma once

#include <QJsonArray>
#include <QString>
#include <optional>

namespace kavex {

class Preferences;

/// The JSON array stored under `key`: an empty array when nothing (or empty text) is stored,
/// nullopt when the text is not a JSON array. Without preferences nothing is stored.
std::optional<QJsonArray> readStoredArray(const Preferences *preferences, const QString &key);

/// Stores `array` as compact JSON text under `key`.
void writeStoredArray(Preferences *preferences, const QString &key, const QJsonArray &array);

/// Whether a viewer profile is active: an id that is there and not empty.
inline bool hasProfile(const std::optional<QString> &profileId) {
    return profileId && !profileId->isEmpty();
}

/// `base`, then "_" and the profile id when there is a non-empty one.
QString profileStoreKey(const QString &base, const std::optional<QString> &profileId);

} // namespace kavex
