#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace kavex {

/// The entries of one profile's list whose state on the device the service's list may not show
/// yet: changed here after it was fetched, or never received by the service.
struct LocalChanges {
    QSet<QString> keys;     // the entries, by key
    bool wholeList = false; // every entry (a clear)

    /// Whether they include an entry known by any of `entryKeys`.
    bool include(const QStringList &entryKeys) const {
        return wholeList || std::any_of(entryKeys.cbegin(), entryKeys.cend(),
                                        [&](const QString &key) { return keys.contains(key); });
    }
};

/// The list a sync stores, made of the device's list and the service's.
///
/// The service's list is the truth for every entry nobody changed here, so an entry removed on
/// another device goes here too. An entry in `changes` keeps its local state: it comes first, in
/// local order, when the device has it, and is left out when the device removed it. `keysOf`
/// gives the keys an entry is known by. At most `cap` entries, the last ones going.
template<typename T, typename KeysOf>
QList<T> mergeWithServerList(const QList<T> &local, const QList<T> &server,
                             const LocalChanges &changes, KeysOf keysOf, qsizetype cap) {
    QList<T> merged;
    for (const T &entry : local) {
        if (changes.include(keysOf(entry)))
            merged.append(entry);
    }
    for (const T &entry : server) {
        if (!changes.include(keysOf(entry)))
            merged.append(entry);
    }
    if (merged.size() > cap)
        merged.resize(cap);
    return merged;
}

} // namespace kavex
