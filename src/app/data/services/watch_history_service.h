#pragma once

#include "data/models/watch_history_item.h"
#include "data/services/mirror_queue.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

namespace kavex {

class ApiService;
class Preferences;
class ProfileService;

/// How far each title was watched, per viewer profile: the player resumes from it, the home
/// screen's "Continuar viendo" and the recommendations read it.
///
/// The list lives in the preferences as JSON text under "kavex_watch_history_v1_<profile id>"
/// (the bare key with no active profile), newest save first, and is mirrored to the service
/// while a profile is active. Nothing is kept in memory: each operation reads the stored list,
/// changes it and writes it back in one go, with no suspension point in between, so operations
/// that overlap (the player's periodic save and its save on close, a save and a removal) can
/// never undo each other. Mirrors go out one at a time in the order of the changes and a sync
/// waits for them; a change whose mirror failed stays on the device through syncs.
///
/// A process-wide singleton, created on first use and never destroyed; the host calls
/// `configure` once at start. Runs on the UI thread.
class WatchHistoryService {
public:
    static constexpr auto kStoreKey = "kavex_watch_history_v1";
    static constexpr int kMaxEntries = 30;
    /// Unfinished saves at or below this position store nothing.
    static constexpr qint64 kMinResumeMillis = 2000;
    /// A title is finished within its last 15 seconds or from 96 % on.
    static constexpr qint64 kFinishedTailMillis = 15000;
    static constexpr double kFinishedShare = 0.96;
    /// "Continuar viendo" leaves out titles watched to 95 % or more.
    static constexpr double kContinueWatchingLimit = 0.95;

    static WatchHistoryService &instance();

    /// `profiles` gives the active profile (the process's `ProfileService` when null).
    void configure(Preferences *preferences, ApiService *api, ProfileService *profiles = nullptr);

    /// The stored entries of `profileId` (the active profile when not given), in stored order;
    /// empty when the stored text cannot be read.
    QCoro::Task<QList<WatchHistoryItem>> getAll(std::optional<QString> profileId = std::nullopt);

    /// The active profile's entry for this stream link, else for this catalog id.
    QCoro::Task<std::optional<WatchHistoryItem>> getProgress(QString rawUrl, QString mediaId);

    /// Records how far `progress.rawUrl` was watched; `updatedAt` is set to now. The title's
    /// earlier entries (same link, or same non-empty catalog id: one entry per series) go
    /// first; a finished title or a position of 2 seconds or less leaves no entry.
    QCoro::Task<void> saveProgress(WatchHistoryItem progress);

    /// Unfinished entries past 2 seconds, most recently saved first.
    QCoro::Task<QList<WatchHistoryItem>> getContinueWatching();

    QCoro::Task<void> removeItem(QString rawUrl);
    QCoro::Task<void> clearAll();

    /// The service's list replaces the local one when it has any entry, in its order, except
    /// for entries the service may not hold as the device does: those changed here while the
    /// list was fetched and those whose latest mirror failed keep their local state (first, in
    /// local order, or left out if removed here). At most kMaxEntries, like the local list; an
    /// empty answer leaves the local list as it is. Gives the list now in force.
    QCoro::Task<QList<WatchHistoryItem>> syncWithServer();

private:
    WatchHistoryService();

    std::optional<QString> _activeProfileId() const;
    /// The key of `profileId`, or of the active profile when it is not given.
    QString _getKey(const std::optional<QString> &profileId) const;
    QList<WatchHistoryItem> _read(const QString &key) const;
    void _write(const QString &key, const QList<WatchHistoryItem> &entries);

    Preferences *m_preferences = nullptr;
    ApiService *m_api = nullptr;
    ProfileService *m_profiles = nullptr;
    MirrorQueue m_mirrors; // the changes on their way to the service, in order
};

} // namespace kavex
