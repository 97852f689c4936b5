#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <list>
#include <utility>

namespace kavex {

/// Image file bytes by URL, at most `capacity` entries and `byteBudget` bytes of files together,
/// the least recently used dropped first. Not thread-safe: it belongs to the UI event loop like
/// the rest of the image loader.
class LruByteCache {
public:
    LruByteCache(int capacity, qint64 byteBudget);

    /// The bytes, or an empty array; a hit becomes the most recently used entry.
    QByteArray get(const QString &url);
    /// A new URL goes in at the most recent end, evicting the least recently used entries until
    /// both limits hold; a URL already present keeps its place and takes the new bytes (others
    /// go only when the new bytes overflow the budget). Bytes larger than the whole budget are
    /// not kept, and drop the URL's older bytes.
    void put(const QString &url, const QByteArray &bytes);

    bool contains(const QString &url) const { return m_index.contains(url); }
    int size() const { return int(m_index.size()); }
    int capacity() const { return m_capacity; }
    /// The bytes of every entry together.
    qint64 totalBytes() const { return m_totalBytes; }
    qint64 byteBudget() const { return m_byteBudget; }
    void clear();

private:
    using Entry = std::pair<QString, QByteArray>;

    void remove(const QString &url);
    /// Drops the least recently used entries, never `keep`, until `extraEntries` more entries
    /// and `extraBytes` more bytes fit.
    void evict(int extraEntries, qint64 extraBytes, const QString *keep);

    int m_capacity;
    qint64 m_byteBudget;
    qint64 m_totalBytes = 0;
    std::list<Entry> m_order; // front = least recently used
    QHash<QString, std::list<Entry>::iterator> m_index;
};

} // namespace kavex
