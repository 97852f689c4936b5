/*
 * Each change reads a profile's stored list whole, edits it, writes it back and then queues the
 * same change for the service. The public coroutines mostly wrap `_add`, `_remove` and
 * `_contains`, plain functions that cannot suspend halfway. `syncWithServer` is the one method
 * that awaits anything: it waits for the queue, fetches the service's list and merges it with what
 * is stored by then. The constructor leaves `m_preferences` null, so `configure` comes first.
 */
#include "data/services/watchlist_service.h"

#include "data/services/api_service.h"
#include "data/services/list_merge.h"
#include "data/services/profile_service.h"
#include "data/services/stored_json_list.h"

#include <QJsonArray>

namespace kavex {

WatchlistService::WatchlistService()
    : m_api(&ApiService::instance())
    , m_profiles(&ProfileService::instance()) {}

WatchlistService &WatchlistService::instance() {
    // A heap object behind a static pointer: no destructor runs at process exit, when other static
    // objects may already be gone.
    static WatchlistService *service = new WatchlistService();
    return *service;
}

void WatchlistService::configure(Preferences *preferences, ApiService *api,
                                 ProfileService *profiles) {
    m_preferences = preferences;
    // A null `api` falls back to the process-wide service, as a null `profiles` does;
    // `preferences` has no such fallback.
    m_api = api ? api : &ApiService::instance();
    m_profiles = profiles ? profiles : &ProfileService::instance();
    m_mirrors.reset();
}

QCoro::Task<QList<MediaItem>> WatchlistService::getWatchlist(std::optional<QString> profileId) {
    co_return _read(_getKey(profileId));
}

QCoro::Task<void> WatchlistService::addToWatchlist(MediaItem item) {
    // A QCoro task starts at the call and nothing here suspends, so the change is stored before
    // the caller gets the task, awaited or not.
    _add(item);
    co_return;
}

QCoro::Task<void> WatchlistService::removeFromWatchlist(QString id) {
    _remove(id);
    co_return;
}

QCoro::Task<bool> WatchlistService::isInWatchlist(QString id) {
    co_return _contains(id);
}

QCoro::Task<bool> WatchlistService::toggleWatchlist(MediaItem item) {
    // Look and change in one step, so that two quick toggles cannot both see the same state.
    if (_contains(item.id)) {
        _remove(item.id);
        co_return false;
    }
    _add(item);
    co_return true;
}

QCoro::Task<QList<MediaItem>> WatchlistService::syncWithServer() {
    const std::optional<QString> profileId = _activeProfileId();
    // With no profile there is no service list to fetch. The id passed here is present but null,
    // so `_getKey` does not look up the active profile again.
    if (!hasProfile(profileId))
        co_return _read(_getKey(QString()));

    // The service's list must already hold the changes made here.
    QCoro::Task<void> mirrored = m_mirrors.whenIdle();
    co_await mirrored;
    // Taken once the queue is idle and before the request goes out, so that a change made while
    // the list is on its way counts as later than the mark.
    const quint64 mark = m_mirrors.answeredMark();
    QCoro::Task<QList<MediaItem>> request = m_api->getProfileWatchlist(*profileId);
    // Other code can run during both awaits, so the local list is read only after this one; a copy
    // read earlier would wipe out titles added meanwhile.
    const QList<MediaItem> server = co_await request;
    // Filed under the profile that asked, even if another one became active meanwhile.
    const QString key = _getKey(*profileId);
    if (server.isEmpty())
        co_return _read(key);
    // Read, merged and written with nothing awaited in between, like every change.
    const QList<MediaItem> merged = mergeWithServerList(
        _read(key), server, m_mirrors.changesSince(*profileId, mark),
        [](const MediaItem &item) { return QStringList{item.id}; }, kMaxEntries);
    _write(key, merged);
    co_return merged;
}

void WatchlistService::_add(const MediaItem &item) {
    const std::optional<QString> profileId = _activeProfileId();
    const QString key = _getKey(profileId.value_or(QString()));
    QList<MediaItem> items = _read(key);
    // Dropping the old entry first keeps one entry per id and moves a title added again to the
    // front: adding c to a, b, c gives c, a, b.
    items.removeIf([&](const MediaItem &entry) { return entry.id == item.id; });
    items.prepend(item);
    // A full list of 2000 has 2001 entries here and loses its last one. That loss is local: the
    // service is sent only the add.
    if (items.size() > kMaxEntries)
        items.resize(kMaxEntries);
    _write(key, items);
    if (hasProfile(profileId)) {
        // The queue may run this after `_add` has returned, so the lambda holds copies of the item
        // and profile id, not references.
        m_mirrors.push({*profileId, {item.id}}, [api = m_api, profile = *profileId, item] {
            return api->addToProfileWatchlist(profile, item);
        });
    }
}

void WatchlistService::_remove(const QString &id) {
    const std::optional<QString> profileId = _activeProfileId();
    const QString key = _getKey(profileId.value_or(QString()));
    QList<MediaItem> items = _read(key);
    // An id that is not in the list still leads to a write and a queued removal.
    items.removeIf([&](const MediaItem &entry) { return entry.id == id; });
    _write(key, items);
    if (hasProfile(profileId)) {
        m_mirrors.push({*profileId, {id}}, [api = m_api, profile = *profileId, id] {
            return api->removeFromProfileWatchlist(profile, id);
        });
    }
}

bool WatchlistService::_contains(const QString &id) const {
    if (id.isEmpty())
        return false;
    const QList<MediaItem> items = _read(_getKey(std::nullopt));
    return std::any_of(items.cbegin(), items.cend(),
                       [&](const MediaItem &entry) { return entry.id == id; });
}

std::optional<QString> WatchlistService::_activeProfileId() const {
    return m_profiles->activeProfileId();
}

QString WatchlistService::_getKey(const std::optional<QString> &profileId) const {
    // Only nullopt means the active profile; a present id is used as it is, even a null one.
    return profileStoreKey(QString::fromLatin1(kStoreKey),
                           profileId ? profileId : _activeProfileId());
}

QList<MediaItem> WatchlistService::_read(const QString &key) const {
    const std::optional<QJsonArray> array = readStoredArray(m_preferences, key);
    if (!array)
        return {};
    QList<MediaItem> items;
    items.reserve(array->size());
    for (const QJsonValue &element : *array) {
        // All or nothing: an array of two objects and a number reads as an empty list, not as two
        // titles.
        if (!element.isObject())
            return {};
        items.append(MediaItem::fromJson(element.toObject()));
    }
    return items;
}

void WatchlistService::_write(const QString &key, const QList<MediaItem> &items) {
    QJsonArray array;
    for (const MediaItem &item : items)
        array.append(item.toJson());
    writeStoredArray(m_preferences, key, array);
}

} // namespace kavex
