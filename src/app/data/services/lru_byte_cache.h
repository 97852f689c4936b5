#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <list>
#include <utility>

namespace kavex {

/// Image file bytes by URL, at most `capacity` entries, the least recently used dropped first.
/// Not thread-safe: it belongs to the UI event loop like the rest of the image loader.
class LruByteCache {
public:
    explicit LruByteCache(int capacity);

    /// The bytes, or an empty array; a hit becomes the most recently used entry.
    QByteArray get(const QString &url);
    /// A new URL goes in at the most recent end, evicting the least recently used when full;
    /// a URL already present keeps its place and takes the new bytes.
    void put(const QString &url, const QByteArray &bytes);

    bool contains(const QString &url) const { return m_index.contains(url); }
    int size() const { return int(m_index.size()); }
    int capacity() const { return m_capacity; }
    void clear();

private:
    using Entry = std::pair<QString, QByteArray>;

    int m_capacity;
    std::list<Entry> m_order; // front = least recently used
    QHash<QString, std::list<Entry>::iterator> m_index;
};

} // namespace kavex
