#pragma once

#include "core/config/app_config.h"
#include "core/constants/api_constants.h"
#include "core/result/api_outcome.h"
#include "data/models/account_profile.h"
#include "data/models/episode.h"
#include "data/models/episode_rows.h"
#include "data/models/media_item.h"
#include "data/models/media_item_list_reader.h"
#include "data/models/season.h"
#include "data/models/stream_resolution.h"
#include "data/models/user_device.h"
#include "data/models/user_profile.h"
#include "data/models/watch_history_item.h"
#include "data/services/device_action_result.h"
#include "data/services/json_body.h"
#include "data/services/service_reachability.h"
#include "data/services/service_request.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace kavex {

class SessionTokenStore;

/// How long one exchange may take from start to the last byte of the answer.
struct ServiceTimeouts {
    std::chrono::milliseconds request{20000};
    std::chrono::milliseconds deviceReport{5000}; // the current-device report
};

/// The one client of the streaming service's HTTP API.
///
/// A process-wide singleton; the host calls `configure` once at start with the settings, the
/// network access manager and the session-token store (tests point it at a local server and give
/// it fakes). All calls run on the UI event loop, may overlap, and are never cancelled.
///
/// Failures are values: a list call gives an empty list, a lookup gives nullopt, a change gives
/// false. The exceptions give an `ApiOutcome` with the text of the failure: the profile changes
/// (the service's text), the device actions (`DeviceActionResult`, whose success has a message
/// too) and stream resolution (`StreamResolution`). Signed-in calls send nothing when no session
/// token is stored. Whether a failure was the service being out of reach is told apart by
/// `reachability()`, which every exchange reports to.
class ApiService {
public:
    static ApiService &instance();

    void configure(const AppConfig &config, QNetworkAccessManager *network,
                   SessionTokenStore *tokens, ServiceTimeouts timeouts = {});

    const ApiConstants &constants() const { return m_constants; }

    /// Whether the service answers; `configure` starts it over as reachable.
    ServiceReachability &reachability() { return m_reachability; }

    // Session token. It lives in the session-token store only; nothing keeps a copy.
    QCoro::Task<std::optional<QString>> getSavedToken();
    QCoro::Task<bool> saveToken(QString token);
    /// False when a copy of the token may remain; see `SessionTokenStore::clearToken`.
    QCoro::Task<bool> clearToken();

    // Catalog listings. The service lists each season of a series as its own entry; the
    // listings that can hold series fold them into one title (`groupSeriesAndAnime`).
    QCoro::Task<QList<MediaItem>> getContents(QString type, int limit, int page = 1,
                                              QString genre = QString(), bool isKids = false);
    QCoro::Task<QList<MediaItem>> getTop10Items(bool isKids = false);
    QCoro::Task<QList<MediaItem>> getHeroItems(bool isKids = false);
    /// The service's genres, or the built-in list when it cannot give them.
    QCoro::Task<QStringList> getGenres();
    static const QStringList &builtInGenres();
    QCoro::Task<QList<MediaItem>> search(QString query, QString type = QString(),
                                         bool isKids = false);

    // Title detail.
    QCoro::Task<std::optional<MediaItem>> getDetail(QString id);
    /// Never empty for a series or anime: falls back to a title search, then to the title itself.
    QCoro::Task<QList<Season>> getSeasons(MediaItem item);
    QCoro::Task<QList<Episode>> getEpisodes(QString id);
    /// Rows for bare source URLs, titled with the captions learnt by `getEpisodes`.
    QList<Episode> buildEpisodesSync(const QStringList &urls, bool isSeries) const;

    // Sign-in and account. The sign-in calls store the session token before they return.
    QCoro::Task<std::optional<UserProfile>> validateToken(QString token);
    QCoro::Task<std::optional<UserProfile>> getCurrentUser();
    /// {"code", "expires_in"} as the service sent it.
    QCoro::Task<std::optional<QJsonObject>> generateActivationCode();
    QCoro::Task<std::optional<UserProfile>> checkActivationCode(QString code);
    /// {"session_id", "qr_link"} as the service sent it.
    QCoro::Task<std::optional<QJsonObject>> generateTelegramQrSession();
    QCoro::Task<std::optional<UserProfile>> checkTelegramQrSession(QString sessionId);

    // Viewer profiles.
    QCoro::Task<QList<AccountProfile>> getProfiles();
    QCoro::Task<ApiOutcome<AccountProfile>> createProfile(QString avatarId, bool isKids,
                                                          QString name);
    QCoro::Task<ApiOutcome<AccountProfile>> updateProfile(QString profileId, QString avatarId,
                                                          bool isKids, QString name);
    QCoro::Task<ApiOutcome<bool>> deleteProfile(QString profileId);

    // Devices signed in to the account.
    QCoro::Task<QList<UserDevice>> getDevices();
    QCoro::Task<DeviceActionResult> revokeDevice(QString deviceId);
    QCoro::Task<DeviceActionResult> linkDeviceWithCode(QString code, QString deviceName,
                                                       QString deviceType);
    /// Tells the service what this device is; answers and failures are ignored.
    QCoro::Task<void> syncCurrentDeviceInfo();

    // History and watchlist of one viewer profile.
    QCoro::Task<QList<WatchHistoryItem>> getProfileHistory(QString profileId);
    QCoro::Task<bool> saveProfileHistory(QString profileId, WatchHistoryItem item);
    QCoro::Task<bool> removeFromProfileHistory(QString profileId, QString itemId);
    QCoro::Task<bool> clearProfileHistory(QString profileId);
    QCoro::Task<QList<MediaItem>> getProfileWatchlist(QString profileId);
    QCoro::Task<bool> addToProfileWatchlist(QString profileId, MediaItem item);
    QCoro::Task<bool> removeFromProfileWatchlist(QString profileId, QString itemId);

    /// Turns a catalog stream link into one playable http(s) URL.
    QCoro::Task<StreamResolution> resolveStream(QString link);

private:
    ApiService();

    /// "Accept", "User-Agent" and "X-API-Token", in that order.
    QList<RawHeader> _getHeaders() const;
    /// Where "Authorization" goes: before the common headers for every signed-in call, after
    /// them for stream resolution, which adds it to the common set.
    enum class BearerPlacement { BeforeCommonHeaders, AfterCommonHeaders };
    /// "Content-Type" (with a JSON body), then "Authorization" (with a token) and `_getHeaders`
    /// in the order `placement` gives.
    QList<RawHeader>
    _headers(bool jsonBody, const std::optional<QString> &bearerToken,
             BearerPlacement placement = BearerPlacement::BeforeCommonHeaders) const;
    /// The stored token when there is a non-empty one.
    QCoro::Task<std::optional<QString>> _sessionToken();
    /// The tolerantly decoded body of an answer whatever its status, or the text of why there is
    /// none (the fault of an exchange that did not complete, or why the body is not JSON): the
    /// calls that pass a failure's text on read their answers through it.
    static ApiOutcome<QJsonValue> _decodeAnswer(const ServiceResponse &response);
    /// Every exchange goes through here and reports to `m_reachability`.
    QCoro::Task<ServiceResponse>
    _send(HttpMethod method, QString pathAndQuery, QList<RawHeader> headers,
          std::optional<QByteArray> body = std::nullopt,
          std::optional<std::chrono::milliseconds> deadline = std::nullopt);
    /// A catalog GET: the common headers, status 200, plain JSON.
    QCoro::Task<std::optional<QJsonValue>> _getCatalogJson(QString pathAndQuery);
    /// A catalog body of one title: its JSON, and the quality labels in the order the service
    /// wrote them (QJsonObject sorts them, and the first is the default one), by the JSON
    /// Pointer of each "calidades".
    struct CatalogTitles {
        QJsonValue json;
        QHash<QString, QStringList> qualityOrders;
    };
    /// `_getCatalogJson` for the body of a title's detail.
    QCoro::Task<std::optional<CatalogTitles>> _getCatalogTitles(QString pathAndQuery);
    /// A catalog GET whose body lists titles where `wrapper` says: `_readMediaItems` of it,
    /// empty when the request fails.
    QCoro::Task<QList<MediaItem>> _getCatalogList(QString pathAndQuery, MediaListWrapper wrapper);
    /// The titles of a catalog body (`readCatalogTitles`) with absolute poster and banner URLs.
    QList<MediaItem> _readMediaItems(const QByteArray &body, MediaListWrapper wrapper) const;
    QCoro::Task<std::optional<QJsonObject>> _startSignInSession(QString path);
    QCoro::Task<std::optional<UserProfile>> _checkSignInSession(QString pathAndQuery);
    QCoro::Task<ApiOutcome<AccountProfile>> _saveProfile(HttpMethod method, QString path,
                                                         QString avatarId, bool isKids,
                                                         QString name, QString defaultError);
    /// A signed-in change whose only answer is its status (history and watchlist writes).
    QCoro::Task<bool> _sendLibraryChange(HttpMethod method, QString path,
                                         std::optional<QByteArray> body);
    /// The array under `key` of a signed-in GET, or nullopt.
    QCoro::Task<std::optional<QJsonArray>> _getLibraryArray(QString path, QString key);
    /// The reachability probe: the genre list, which needs no session and is small.
    QCoro::Task<void> _probeService();

    AppConfig m_config;
    ApiConstants m_constants;
    QPointer<QNetworkAccessManager> m_network;
    SessionTokenStore *m_tokens = nullptr;
    ServiceTimeouts m_timeouts;
    ServiceReachability m_reachability;
    // Bumped by `configure`: exchanges of an earlier configuration no longer report.
    quint64 m_configuration = 0;
    // Source URL (trimmed) -> caption the service gave that episode; grows for the process.
    EpisodeCaptions _episodeCaptions;
};

} // namespace kavex
