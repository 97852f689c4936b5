#pragma once

#include "data/models/media_item.h"
#include "data/services/mirror_queue.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

namespace kavex {

class ApiService;
class Preferences;
class ProfileService;

/// "Mi Lista": the titles a viewer profile saved for later, most recently added first.
///
/// The list lives in the preferences as JSON text under "kavex_watchlist_v1_<profile id>" (the
/// bare key with no active profile), one `MediaItem` object per title, identified by `id`. The
/// device copy is the one screens read; every change is written there first and then sent to
/// the service without waiting, while a profile is active. Each operation reads, changes and
/// writes the whole list with no suspension point in between, so overlapping operations never
/// undo each other.
///
/// A process-wide singleton, created on first use and never destroyed; the host calls
/// `configure` once at start. Runs on the UI thread.
class WatchlistService {
public:
    static constexpr auto kStoreKey = "kavex_watchlist_v1";
    /// Far more titles than anyone saves for later; the list is read and written whole on the
    /// UI thread at each change, so it must not grow without end.
    static constexpr int kMaxEntries = 2000;

    static WatchlistService &instance();

    /// `profiles` gives the active profile (the process's `ProfileService` when null).
    void configure(Preferences *preferences, ApiService *api, ProfileService *profiles = nullptr);

    /// The list of `profileId` (the active profile when not given); empty when the stored text
    /// cannot be read.
    QCoro::Task<QList<MediaItem>> getWatchlist(std::optional<QString> profileId = std::nullopt);

    /// Puts `item` at the front, replacing any entry with its id; past kMaxEntries the oldest
    /// entries (at the end) go.
    QCoro::Task<void> addToWatchlist(MediaItem item);
    QCoro::Task<void> removeFromWatchlist(QString id);
    /// False for an empty id, whatever the list holds.
    QCoro::Task<bool> isInWatchlist(QString id);
    /// Whether the title is in the list afterwards.
    QCoro::Task<bool> toggleWatchlist(MediaItem item);

    /// The service's list replaces the device list when it has any entry, in its order, except
    /// for titles the service may not hold as the device does: those toggled here while the
    /// list was fetched and those whose latest mirror failed keep their local state (first, in
    /// local order, or left out if removed here). At most kMaxEntries; an empty answer leaves
    /// the device list as it is. Gives the list now in force.
    QCoro::Task<QList<MediaItem>> syncWithServer();

private:
    WatchlistService();

    std::optional<QString> _activeProfileId() const;
    /// The key of `profileId`, or of the active profile when it is not given.
    QString _getKey(const std::optional<QString> &profileId) const;
    QList<MediaItem> _read(const QString &key) const;
    void _write(const QString &key, const QList<MediaItem> &items);
    void _add(const MediaItem &item);
    void _remove(const QString &id);
    bool _contains(const QString &id) const;

    Preferences *m_preferences = nullptr;
    ApiService *m_api = nullptr;
    ProfileService *m_profiles = nullptr;
    MirrorQueue m_mirrors; // the changes on their way to the service, in order
};

} // namespace kavex
