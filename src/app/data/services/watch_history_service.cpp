/*
 * Keeps the watch history as a JSON list per profile in the preferences and mirrors its changes to
 * the service. Each change reads the list, alters it and writes it back in one go, then queues the
 * matching service call in `m_mirrors` if a profile is active. `syncWithServer` goes the other
 * way: it waits for that queue, fetches the service's list and merges it with the local one.
 * Reading for the screens uses the local list alone.
 */
#include "data/services/watch_history_service.h"

#include "data/services/api_service.h"
#include "data/services/list_merge.h"
#include "data/services/profile_service.h"
#include "data/services/stored_json_list.h"
#include "platform/preferences.h"

#include <QJsonArray>
#include <algorithm>

namespace kavex {

namespace {

// Either test is enough. The duration must be above zero for the division; `saveProgress` turns
// away other values first.
bool isFinished(qint64 positionMillis, qint64 durationMillis) {
    return positionMillis >= durationMillis - WatchHistoryService::kFinishedTailMillis ||
           double(positionMillis) / double(durationMillis) >= WatchHistoryService::kFinishedShare;
}

/// An entry stands for its link and for its title, one entry per series (see saveProgress).
QStringList historyEntryKeys(const WatchHistoryItem &entry) {
    return {entry.rawUrl, entry.mediaId};
}

} // namespace

WatchHistoryService::WatchHistoryService()
    : m_api(&ApiService::instance())
    , m_profiles(&ProfileService::instance()) {}

WatchHistoryService &WatchHistoryService::instance() {
    static WatchHistoryService *service = new WatchHistoryService();
    return *service;
}

void WatchHistoryService::configure(Preferences *preferences, ApiService *api,
                                    ProfileService *profiles) {
    // Unlike the other two, null preferences have no fallback: lists then read as empty and writes
    // are only logged.
    m_preferences = preferences;
    m_api = api ? api : &ApiService::instance();
    m_profiles = profiles ? profiles : &ProfileService::instance();
    m_mirrors.reset();
}

QCoro::Task<QList<WatchHistoryItem>> WatchHistoryService::getAll(std::optional<QString> profileId) {
    co_return _read(_getKey(profileId));
}

QCoro::Task<std::optional<WatchHistoryItem>> WatchHistoryService::getProgress(QString rawUrl,
                                                                              QString mediaId) {
    // Two passes, so that the exact link wins even if another entry of the same title stands
    // earlier in the list.
    const QList<WatchHistoryItem> entries = _read(_getKey(std::nullopt));
    for (const WatchHistoryItem &entry : entries) {
        if (entry.rawUrl == rawUrl)
            co_return entry;
    }
    if (!mediaId.isEmpty()) {
        for (const WatchHistoryItem &entry : entries) {
            if (entry.mediaId == mediaId)
                co_return entry;
        }
    }
    co_return std::nullopt;
}

QCoro::Task<void> WatchHistoryService::saveProgress(WatchHistoryItem progress) {
    // Without a link the entry could not be found again, and without a duration no share watched
    // can be worked out.
    if (progress.rawUrl.isEmpty() || progress.durationMillis <= 0)
        co_return;

    // Read, change and write with nothing awaited in between (see the class comment).
    const std::optional<QString> profileId = _activeProfileId();
    // An absent profile is passed as an empty string, not as `nullopt`, which would make `_getKey`
    // ask for the active profile again. The key and the mirror thus rest on the same reading.
    const QString key = _getKey(profileId.value_or(QString()));
    QList<WatchHistoryItem> entries = _read(key);

    const bool finished = isFinished(progress.positionMillis, progress.durationMillis);
    // Removes the earlier entry for this link or title, so the new one replaces it. The check for
    // an empty id keeps entries without a title from all matching each other.
    entries.removeIf([&](const WatchHistoryItem &entry) {
        return entry.rawUrl == progress.rawUrl ||
               (!entry.mediaId.isEmpty() && entry.mediaId == progress.mediaId);
    });
    // A finished title is not put back, so it leaves the history; nor is one barely started, at or
    // below `kMinResumeMillis`.
    const bool created = !finished && progress.positionMillis > kMinResumeMillis;
    if (created) {
        progress.updatedAt = QDateTime::currentDateTime();
        entries.prepend(progress);
    }
    // New entries go in front, so cutting the end drops those that have gone longest without being
    // saved.
    if (entries.size() > kMaxEntries)
        entries.resize(kMaxEntries);
    _write(key, entries);

    if (!hasProfile(profileId))
        co_return;
    // Mirrors are not awaited: they go out in order, and a sync asks the queue how they fared.
    ApiService *api = m_api;
    const QString profile = *profileId;
    // Names the entry by the same keys that the merge in `syncWithServer` uses, so a change made
    // here can be matched with the service's entries.
    const MirrorScope scope{profile, historyEntryKeys(progress)};
    if (created) {
        // The call may run after this coroutine has ended, so the lambda holds copies and no
        // reference to its locals.
        m_mirrors.push(
            scope, [api, profile, progress] { return api->saveProfileHistory(profile, progress); });
    } else if (finished) {
        // The service is given the title id where there is one, otherwise the link.
        const QString itemId = progress.mediaId.isEmpty() ? progress.rawUrl : progress.mediaId;
        m_mirrors.push(scope, [api, profile, itemId] {
            return api->removeFromProfileHistory(profile, itemId);
        });
    }
}

QCoro::Task<QList<WatchHistoryItem>> WatchHistoryService::getContinueWatching() {
    QList<WatchHistoryItem> entries = _read(_getKey(std::nullopt));
    // Newest first; entries with equal times keep their stored order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const WatchHistoryItem &a, const WatchHistoryItem &b) {
                         return a.updatedAt > b.updatedAt;
                     });
    // Leaves out what was barely started and what is nearly done, without changing the stored
    // list.
    entries.removeIf([](const WatchHistoryItem &entry) {
        return entry.positionMillis <= kMinResumeMillis ||
               entry.progress() >= kContinueWatchingLimit;
    });
    co_return entries;
}

QCoro::Task<void> WatchHistoryService::removeItem(QString rawUrl) {
    const std::optional<QString> profileId = _activeProfileId();
    const QString key = _getKey(profileId.value_or(QString()));
    QList<WatchHistoryItem> entries = _read(key);
    // Matches by link alone, so an entry of the same title under another link stays.
    entries.removeIf([&](const WatchHistoryItem &entry) { return entry.rawUrl == rawUrl; });
    _write(key, entries);
    if (hasProfile(profileId)) {
        m_mirrors.push({*profileId, {rawUrl}}, [api = m_api, profile = *profileId, rawUrl] {
            return api->removeFromProfileHistory(profile, rawUrl);
        });
    }
    co_return;
}

QCoro::Task<void> WatchHistoryService::clearAll() {
    const std::optional<QString> profileId = _activeProfileId();
    if (m_preferences)
        m_preferences->remove(_getKey(profileId.value_or(QString())));
    if (hasProfile(profileId)) {
        // The scope covers the whole list because a clear has no single entry to name.
        m_mirrors.push(
            {.profileId = *profileId, .wholeList = true},
            [api = m_api, profile = *profileId] { return api->clearProfileHistory(profile); });
    }
    co_return;
}

QCoro::Task<QList<WatchHistoryItem>> WatchHistoryService::syncWithServer() {
    const std::optional<QString> profileId = _activeProfileId();
    if (!hasProfile(profileId))
        co_return _read(_getKey(QString()));

    // The service's list must already hold the changes made here.
    QCoro::Task<void> mirrored = m_mirrors.whenIdle();
    co_await mirrored;
    // Taken after the queue has drained but before the request goes out, so that changes made
    // while the answer is on its way can be told apart in the merge.
    const quint64 mark = m_mirrors.answeredMark();
    QCoro::Task<QList<WatchHistoryItem>> request = m_api->getProfileHistory(*profileId);
    const QList<WatchHistoryItem> server = co_await request;
    // Filed under the profile that asked, even if another one became active meanwhile.
    const QString key = _getKey(*profileId);
    // An unreachable service also yields an empty list, so an empty answer leaves the local
    // entries as they are.
    if (server.isEmpty())
        co_return _read(key);
    // Read, merged and written with nothing awaited in between, like every change.
    const QList<WatchHistoryItem> merged =
        mergeWithServerList(_read(key), server, m_mirrors.changesSince(*profileId, mark),
                            historyEntryKeys, kMaxEntries);
    _write(key, merged);
    co_return merged;
}

std::optional<QString> WatchHistoryService::_activeProfileId() const {
    return m_profiles->activeProfileId();
}

// `nullopt` means the active profile, while a string that is present but empty means the list
// without a profile.
QString WatchHistoryService::_getKey(const std::optional<QString> &profileId) const {
    return profileStoreKey(QString::fromLatin1(kStoreKey),
                           profileId ? profileId : _activeProfileId());
}

QList<WatchHistoryItem> WatchHistoryService::_read(const QString &key) const {
    const std::optional<QJsonArray> array = readStoredArray(m_preferences, key);
    if (!array)
        return {};
    QList<WatchHistoryItem> entries;
    entries.reserve(array->size());
    const QDateTime now = QDateTime::currentDateTime();
    // All or nothing: a single element that is no object or cannot be parsed makes the whole list
    // read as empty.
    for (const QJsonValue &element : *array) {
        if (!element.isObject())
            return {};
        std::optional<WatchHistoryItem> entry = WatchHistoryItem::fromJson(element.toObject(), now);
        if (!entry)
            return {};
        entries.append(std::move(*entry));
    }
    return entries;
}

void WatchHistoryService::_write(const QString &key, const QList<WatchHistoryItem> &entries) {
    QJsonArray array;
    for (const WatchHistoryItem &entry : entries)
        array.append(entry.toJson());
    writeStoredArray(m_preferences, key, array);
}

} // namespace kavex
