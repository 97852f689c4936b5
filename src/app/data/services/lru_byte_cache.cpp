#include "data/services/lru_byte_cache.h"

namespace kavex {

LruByteCache::LruByteCache(int capacity)
    : m_capacity(capacity > 0 ? capacity : 1) {}

QByteArray LruByteCache::get(const QString &url) {
    const auto found = m_index.constFind(url);
    if (found == m_index.constEnd())
        return QByteArray();
    m_order.splice(m_order.end(), m_order, found.value());
    return found.value()->second;
}

void LruByteCache::put(const QString &url, const QByteArray &bytes) {
    const auto found = m_index.constFind(url);
    if (found != m_index.constEnd()) {
        found.value()->second = bytes;
        return;
    }
    // Only a new entry can overflow the cache; an update never costs another URL its place.
    while (int(m_index.size()) >= m_capacity) {
        m_index.remove(m_order.front().first);
        m_order.pop_front();
    }
    m_order.emplace_back(url, bytes);
    m_index.insert(url, std::prev(m_order.end()));
}

void LruByteCache::clear() {
    m_index.clear();
    m_order.clear();
}

} // namespace kavex
