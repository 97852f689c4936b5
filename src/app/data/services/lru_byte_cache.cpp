/*
 * Entries sit in a list ordered from least to most recently used, with a hash from URL to list
 * node, so finding, moving or dropping one needs no walk through the list. List, hash and byte
 * total describe the same entries and must change together. Room for a new entry is made before it
 * goes in; a replaced one is counted first and trimmed after.
 */
#include "data/services/lru_byte_cache.h"

namespace kavex {

LruByteCache::LruByteCache(int capacity, qint64 byteBudget)
    : m_capacity(capacity > 0 ? capacity : 1)
    , m_byteBudget(byteBudget > 0 ? byteBudget : 1) {}

QByteArray LruByteCache::get(const QString &url) {
    const auto found = m_index.constFind(url);
    if (found == m_index.constEnd())
        return QByteArray();
    // Splicing relinks the node without copying it, so the iterator stored in the hash stays
    // valid.
    m_order.splice(m_order.end(), m_order, found.value());
    return found.value()->second;
}

void LruByteCache::put(const QString &url, const QByteArray &bytes) {
    if (bytes.size() > m_byteBudget) {
        // Keeping it would empty the whole cache for one picture.
        remove(url);
        return;
    }
    const auto found = m_index.constFind(url);
    if (found != m_index.constEnd()) {
        // Negative when the new bytes are shorter: 40 replaced by 30 lowers the total by 10.
        const qint64 grown = bytes.size() - found.value()->second.size();
        found.value()->second = bytes;
        m_totalBytes += grown;
        // Only growth past the budget costs other URLs their place.
        evict(0, 0, &url);
        return;
    }
    evict(1, bytes.size(), nullptr);
    m_order.emplace_back(url, bytes);
    m_index.insert(url, std::prev(m_order.end()));
    m_totalBytes += bytes.size();
}

void LruByteCache::evict(int extraEntries, qint64 extraBytes, const QString *keep) {
    auto oldest = m_order.begin();
    // With a budget of 100 and entries of 40 and 50, oldest first, 30 new bytes would make 120, so
    // the 40 goes.
    while (oldest != m_order.end() && (int(m_index.size()) + extraEntries > m_capacity ||
                                       m_totalBytes + extraBytes > m_byteBudget)) {
        if (keep && oldest->first == *keep) {
            ++oldest;
            continue;
        }
        m_totalBytes -= oldest->second.size();
        m_index.remove(oldest->first);
        oldest = m_order.erase(oldest);
    }
}

void LruByteCache::remove(const QString &url) {
    const auto found = m_index.constFind(url);
    if (found == m_index.constEnd())
        return;
    m_totalBytes -= found.value()->second.size();
    m_order.erase(found.value());
    m_index.erase(found);
}

void LruByteCache::clear() {
    m_index.clear();
    m_order.clear();
    m_totalBytes = 0;
}

} // namespace kavex
