/*
 * Loads the account, its profiles, its devices and the stored watchlist and history, and keeps
 * them in step with the pages and actions that change them. QML calls arrive as plain functions
 * that unpack a `QVariant` and start a coroutine; the coroutine awaits the services, then
 * publishes through `_setUser`, `_setProfiles` and `_setLists`. After a wait, a coroutine that
 * goes on to use this object first checks a `QPointer` and, with one exception in sign-out,
 * `m_closed`. The lists on screen are re-read from storage after a change, not edited in place.
 * `m_user` decides whether a refresh syncs with the server first, so it has to be set before
 * `_refreshLists` runs.
 */
#include "presentation/screens/account/profile_screen_state.h"

#include "core/logging/log_categories.h"
#include "data/services/api_service.h"
#include "data/services/profile_service.h"
#include "data/services/watch_history_service.h"
#include "data/services/watchlist_service.h"
#include "presentation/navigation/app_pages.h"
#include "presentation/navigation/page_opener.h"
#include "presentation/variant_list.h"

#include <QPointer>
#include <cmath>

namespace kavex {

namespace {

// The type must match exactly. `QVariant::value` would hand back a default-constructed record for
// a wrong type, and the caller would then act on an empty id or URL; `nullopt` lets callers ignore
// the call instead.
template<typename T>
std::optional<T> recordOf(const QVariant &value) {
    if (value.metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return value.value<T>();
}

} // namespace

ProfileScreenState::ProfileScreenState(QObject *parent)
    : QObject(parent)
    , m_pages(std::make_unique<StackPageOpener>(this)) {
    // The header's profile row and the profiles tab follow whichever page changes the profile.
    connect(&ProfileService::instance(), &ProfileService::activeProfileChanged, this,
            &ProfileScreenState::activeProfileChanged);
    // The devices tab has no sign-in of its own: its request runs the same `_openLogin` as the
    // guest's card.
    connect(&m_devices, &LinkedDevicesState::loginRequested, this, &ProfileScreenState::openLogin);
}

// Defined here because the header only forward-declares `PageOpener`, and `std::unique_ptr` needs
// the complete type to delete it.
ProfileScreenState::~ProfileScreenState() = default;

void ProfileScreenState::setPageOpener(std::unique_ptr<PageOpener> opener) {
    // The previous opener is destroyed at once. The coroutines dereference `m_pages` without a
    // test, so `opener` must not be null.
    m_pages = std::move(opener);
}

// A guest gives an invalid `QVariant`, which QML sees as undefined.
QVariant ProfileScreenState::userVariant() const {
    return m_user ? QVariant::fromValue(*m_user) : QVariant();
}

// Read from the service at each call and not stored here, so QML bindings depend on the signal
// forwarded in the constructor to notice a change.
QVariant ProfileScreenState::activeProfileVariant() const {
    const std::optional<AccountProfile> profile = ProfileService::instance().activeProfile();
    return profile ? QVariant::fromValue(*profile) : QVariant();
}

QString ProfileScreenState::activeProfileId() const {
    return ProfileService::instance().activeProfileId().value_or(QString());
}

QVariantList ProfileScreenState::profilesVariant() const {
    return toVariantList(m_profiles);
}

QVariantList ProfileScreenState::watchlistVariant() const {
    return toVariantList(m_watchlist);
}

QVariantList ProfileScreenState::historyVariant() const {
    return toVariantList(m_history);
}

// Works on elapsed time, and every division cuts: 3599 s is still "Hace 59 min", and 36 hours is
// one whole day, so "Ayer", whatever the calendar says. Seven days or more give a date. A `when`
// later than `now` makes `seconds` negative and falls into "Hace un momento".
QString ProfileScreenState::_formatTimeAgo(const QDateTime &when, const QDateTime &now) {
    const qint64 seconds = when.secsTo(now);
    if (seconds < 60)
        return QStringLiteral("Hace un momento");
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return QStringLiteral("Hace %1 min").arg(minutes);
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return QStringLiteral("Hace %1 h").arg(hours);
    const qint64 days = hours / 24;
    if (days == 1)
        return QStringLiteral("Ayer");
    if (days < 7)
        return QStringLiteral("Hace %1 días").arg(days);
    // Converted to local time first, since the day of a moment near midnight depends on the time
    // zone.
    const QDate date = when.toLocalTime().date();
    return QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year());
}

QString ProfileScreenState::historyDetailLine(const WatchHistoryItem &entry, const QDateTime &now) {
    // Cut, not rounded: 99.6 % watched is not yet 100 % watched.
    const int percent = int(std::floor(std::clamp(entry.progress(), 0.0, 1.0) * 100.0));
    // The clamp above keeps the figure within 0 and 100 even if the stored position runs past the
    // length: a progress of 1.2 shows as 100.
    return QString::number(percent) + QStringLiteral("% completado • ") +
           _formatTimeAgo(entry.updatedAt, now);
}

// The clock is read at the moment of the call, so the text does not age by itself; it is renewed
// when QML asks again. A value of another type gives an empty line.
QString ProfileScreenState::historyDetail(const QVariant &entry) const {
    const std::optional<WatchHistoryItem> item = recordOf<WatchHistoryItem>(entry);
    return item ? historyDetailLine(*item, QDateTime::currentDateTime()) : QString();
}

void ProfileScreenState::open() {
    if (m_opened)
        return;
    // Set before the load starts, so a second call cannot start another load while the first is
    // still waiting.
    m_opened = true;
    _loadAllData();
}

// Closing does not depend on destruction: the object may live on for a while, so pending
// coroutines look at `m_closed` as well as at their `QPointer`. The devices state keeps its own
// flag and has to be told separately.
void ProfileScreenState::close() {
    m_closed = true;
    m_devices.close();
}

void ProfileScreenState::selectTab(int tab) {
    if (tab < WatchlistTab || tab > ProfilesTab || tab == m_selectedTab)
        return;
    // "Perfiles" is offered only signed in; a guest cannot pick it, though it stays selected
    // when the user signs out while it shows.
    if (tab == ProfilesTab && !m_user)
        return;
    m_selectedTab = tab;
    emit selectedTabChanged();
}

// The record is copied into the coroutine's by-value parameter, so it stays valid after this call
// returns and QML drops its variant. The wrappers below rely on the same thing.
void ProfileScreenState::openDetail(const QVariant &item) {
    if (const std::optional<MediaItem> media = recordOf<MediaItem>(item))
        _openDetail(*media);
}

void ProfileScreenState::resumeFromHistory(const QVariant &entry) {
    if (const std::optional<WatchHistoryItem> item = recordOf<WatchHistoryItem>(entry))
        _resumeFromHistory(*item);
}

void ProfileScreenState::removeFromWatchlist(const QVariant &item) {
    if (const std::optional<MediaItem> media = recordOf<MediaItem>(item))
        _removeFromWatchlist(media->id);
}

// `rawUrl` is what identifies a history entry to the service, as `id` does for a watchlist title.
void ProfileScreenState::removeFromHistory(const QVariant &entry) {
    if (const std::optional<WatchHistoryItem> item = recordOf<WatchHistoryItem>(entry))
        _removeFromHistory(item->rawUrl);
}

void ProfileScreenState::activateProfile(const QVariant &profile) {
    if (const std::optional<AccountProfile> chosen = recordOf<AccountProfile>(profile))
        _activateProfile(*chosen);
}

void ProfileScreenState::cancelClearHistory() {
    if (!m_clearConfirmOpen)
        return;
    m_clearConfirmOpen = false;
    emit clearConfirmChanged();
}

void ProfileScreenState::confirmClearHistory() {
    if (!m_clearConfirmOpen)
        return;
    // Closes the question before the clearing starts. A second press then finds
    // `m_clearConfirmOpen` false and cannot clear twice.
    cancelClearHistory();
    _clearHistory();
}

void ProfileScreenState::dismissSignOutError() {
    if (m_signOutError.isEmpty())
        return;
    m_signOutError.clear();
    emit signOutChanged();
}

QCoro::Task<void> ProfileScreenState::_loadAllData() {
    QPointer<ProfileScreenState> self(this);
    // `m_isLoading` starts out true, so the first load emits nothing here; the one signal comes at
    // the end.
    if (!m_isLoading) {
        m_isLoading = true;
        emit isLoadingChanged();
    }
    QCoro::Task<std::optional<UserProfile>> userRequest = ApiService::instance().getCurrentUser();
    std::optional<UserProfile> user = co_await userRequest;
    // `self` has to be tested first: if the object was destroyed during the wait, reading
    // `m_closed` would touch freed memory. The same order holds in the checks below.
    if (!self || m_closed)
        co_return;

    // Stays empty for a guest, as `devices` does further down, and is still published at the end,
    // so nothing of an earlier account remains.
    QList<AccountProfile> profiles;
    if (user) {
        QCoro::Task<QList<AccountProfile>> profilesRequest =
            ProfileService::instance().loadProfiles();
        profiles = co_await profilesRequest;
        if (!self || m_closed)
            co_return;
        // The sync has to finish before the lists are read below. Its own results are not used:
        // what the page shows comes from storage.
        QCoro::Task<void> sync = _syncLists();
        co_await sync;
        if (!self || m_closed)
            co_return;
    }

    // Runs for guests too, whose lists exist on the device without an account.
    QCoro::Task<QList<MediaItem>> watchlistRead = WatchlistService::instance().getWatchlist();
    QList<MediaItem> watchlist = co_await watchlistRead;
    QCoro::Task<QList<WatchHistoryItem>> historyRead = WatchHistoryService::instance().getAll();
    QList<WatchHistoryItem> history = co_await historyRead;
    if (!self || m_closed)
        co_return;

    QList<UserDevice> devices;
    if (user) {
        QCoro::Task<QList<UserDevice>> devicesRequest = ApiService::instance().getDevices();
        devices = co_await devicesRequest;
        if (!self || m_closed)
            co_return;
        // Nothing here waits for this or looks at how it went.
        ApiService::instance().syncCurrentDeviceInfo();
    }

    // Everything is published after the last wait, with no suspension in between, so the page does
    // not show the new user beside old lists. The user goes first because that also tells the
    // devices state whether someone is signed in before it receives its list.
    _setUser(std::move(user));
    _setProfiles(std::move(profiles));
    _setLists(std::move(watchlist), std::move(history));
    m_devices.setDevices(std::move(devices));
    m_isLoading = false;
    emit isLoadingChanged();
}

// A `QCoro::Task` starts running when it is created, so both syncs are under way before the first
// `co_await` and the total wait is about that of the slower one. No member is used after a wait,
// so the guard is left to the callers.
QCoro::Task<void> ProfileScreenState::_syncLists() {
    QCoro::Task<QList<MediaItem>> watchlist = WatchlistService::instance().syncWithServer();
    QCoro::Task<QList<WatchHistoryItem>> history = WatchHistoryService::instance().syncWithServer();
    co_await watchlist;
    co_await history;
}

QCoro::Task<void> ProfileScreenState::_readStoredLists() {
    QPointer<ProfileScreenState> self(this);
    QCoro::Task<QList<MediaItem>> watchlistRead = WatchlistService::instance().getWatchlist();
    QList<MediaItem> watchlist = co_await watchlistRead;
    QCoro::Task<QList<WatchHistoryItem>> historyRead = WatchHistoryService::instance().getAll();
    QList<WatchHistoryItem> history = co_await historyRead;
    // One check is enough for both reads, because no member is touched between them.
    if (!self || m_closed)
        co_return;
    _setLists(std::move(watchlist), std::move(history));
}

QCoro::Task<void> ProfileScreenState::_refreshLists() {
    QPointer<ProfileScreenState> self(this);
    // Without a user the sync is skipped and the stored lists are simply read again.
    if (m_user) {
        QCoro::Task<void> sync = _syncLists();
        co_await sync;
        if (!self || m_closed)
            co_return;
    }
    QCoro::Task<void> read = _readStoredLists();
    co_await read;
}

QCoro::Task<void> ProfileScreenState::_openLogin() {
    QPointer<ProfileScreenState> self(this);
    QCoro::Task<std::optional<UserProfile>> page = pages::openSignIn(*m_pages);
    std::optional<UserProfile> user = co_await page;
    if (!self || m_closed)
        co_return;
    // No user means the page closed without a sign-in. The lists are refreshed below either way.
    if (user) {
        _setUser(std::move(user));
        // The sign-in page has already loaded the account's profiles and made one active.
        _setProfiles(ProfileService::instance().profiles());
        // Has to follow `_setUser`, which marks the devices state as signed in. The refresh is not
        // awaited; that state reports its own loading.
        m_devices.refresh();
        ApiService::instance().syncCurrentDeviceInfo();
    }
    // Comes after `_setUser`, since `_refreshLists` looks at `m_user` to decide on a sync: run
    // earlier, it would treat the new account as a guest.
    QCoro::Task<void> refresh = _refreshLists();
    co_await refresh;
}

QCoro::Task<void> ProfileScreenState::_logout() {
    // A second press during a sign-out is dropped, so the token is not cleared twice at once.
    if (m_signingOut)
        co_return;
    QPointer<ProfileScreenState> self(this);
    m_signingOut = true;
    m_signOutError.clear();
    emit signOutChanged();
    QCoro::Task<bool> clearing = ApiService::instance().clearToken();
    const bool cleared = co_await clearing;
    // `m_closed` is left out on purpose of this check: once the token is gone, the shared
    // `ProfileService` has to be cleared even if the page closed meanwhile. It is tested after
    // that, before the page's own fields change.
    if (!self)
        co_return;
    m_signingOut = false;
    if (!cleared) {
        // The session would come back at the next start: say so rather than pretend.
        qCWarning(lcAuth) << "Sign-out failed: the stored session could not be removed";
        m_signOutError = QStringLiteral(
            "No se pudo cerrar la sesión: el llavero del sistema no permitió borrar la sesión "
            "guardada. Inténtalo de nuevo.");
        emit signOutChanged();
        co_return;
    }
    emit signOutChanged();
    ProfileService::instance().clear();
    if (m_closed)
        co_return;
    // The lists stay on screen and on the device; only what belongs to the account goes.
    _setUser(std::nullopt);
    _setProfiles({});
    m_devices.setDevices({});
}

QCoro::Task<void> ProfileScreenState::_openProfilePicker() {
    QPointer<ProfileScreenState> self(this);
    QCoro::Task<pages::ProfilePickerClosed> page = pages::openProfilePicker(*m_pages);
    const pages::ProfilePickerClosed closed = co_await page;
    // Without `opened` there was no picker in which anything could have changed, so nothing is
    // read again.
    if (!self || m_closed || !closed.opened)
        co_return;
    // Loads the profiles anew, where `_openLogin` takes those already in memory: the picker may
    // have been used to edit them.
    QCoro::Task<QList<AccountProfile>> profilesRequest = ProfileService::instance().loadProfiles();
    QList<AccountProfile> profiles = co_await profilesRequest;
    QCoro::Task<QList<MediaItem>> watchlistRead = WatchlistService::instance().getWatchlist();
    QList<MediaItem> watchlist = co_await watchlistRead;
    QCoro::Task<QList<WatchHistoryItem>> historyRead = WatchHistoryService::instance().getAll();
    QList<WatchHistoryItem> history = co_await historyRead;
    if (!self || m_closed)
        co_return;
    _setProfiles(std::move(profiles));
    _setLists(std::move(watchlist), std::move(history));
}

QCoro::Task<void> ProfileScreenState::_openDetail(MediaItem item) {
    QPointer<ProfileScreenState> self(this);
    QCoro::Task<bool> page = pages::openDetail(*m_pages, std::move(item));
    const bool opened = co_await page;
    if (!self || m_closed || !opened)
        co_return;
    // Must come before the refresh. If the title page signed a guest in, `m_user` is set here and
    // the refresh then syncs with the server; in the other order it would read local lists only.
    QCoro::Task<void> caughtUp = _catchUpWithSignIn();
    co_await caughtUp;
    if (!self || m_closed)
        co_return;
    QCoro::Task<void> refresh = _refreshLists();
    co_await refresh;
}

QCoro::Task<void> ProfileScreenState::_resumeFromHistory(WatchHistoryItem entry) {
    QPointer<ProfileScreenState> self(this);
    QCoro::Task<std::optional<QString>> tokenRead = ApiService::instance().getSavedToken();
    const std::optional<QString> token = co_await tokenRead;
    if (!self || m_closed)
        co_return;
    // The stored token decides here, not `m_user`. Without one the sign-in page opens in place of
    // the player, and playback does not continue by itself afterwards: the user presses play
    // again. `_openLogin` refreshes the lists, so there is nothing left to do.
    if (!token || token->isEmpty()) {
        QCoro::Task<void> login = _openLogin();
        co_await login;
        co_return;
    }
    QCoro::Task<bool> page =
        pages::openPlayer(*m_pages, PlayerPageInputs::fromHistory(std::move(entry)));
    const bool opened = co_await page;
    if (!self || m_closed || !opened)
        co_return;
    QCoro::Task<void> refresh = _refreshLists();
    co_await refresh;
}

QCoro::Task<void> ProfileScreenState::_catchUpWithSignIn() {
    // A title page can sign the user in by itself; the header then follows.
    if (m_user)
        co_return;
    QPointer<ProfileScreenState> self(this);
    QCoro::Task<std::optional<UserProfile>> userRequest = ApiService::instance().getCurrentUser();
    std::optional<UserProfile> user = co_await userRequest;
    // Still no user means still a guest, or a request that failed; the header stays as it is.
    if (!self || m_closed || !user)
        co_return;
    _setUser(std::move(user));
    _setProfiles(ProfileService::instance().profiles());
    m_devices.refresh();
}

QCoro::Task<void> ProfileScreenState::_activateProfile(AccountProfile profile) {
    // Has to come before the refresh, which reads the lists of whichever profile is active.
    ProfileService::instance().setActiveProfile(profile);
    QCoro::Task<void> refresh = _refreshLists();
    co_await refresh;
}

// `change` is already running when it is passed in, so it was started whether or not the page
// lasts. Closing the page meanwhile skips just the refresh.
QCoro::Task<void> ProfileScreenState::_refreshAfter(QCoro::Task<void> change) {
    QPointer<ProfileScreenState> self(this);
    co_await change;
    if (!self || m_closed)
        co_return;
    QCoro::Task<void> refresh = _refreshLists();
    co_await refresh;
}

// `m_watchlist` is not edited here: the title leaves the screen when the refresh stores the list
// read after the removal.
QCoro::Task<void> ProfileScreenState::_removeFromWatchlist(QString id) {
    QCoro::Task<void> removal = WatchlistService::instance().removeFromWatchlist(std::move(id));
    QCoro::Task<void> done = _refreshAfter(std::move(removal));
    co_await done;
}

QCoro::Task<void> ProfileScreenState::_removeFromHistory(QString rawUrl) {
    QCoro::Task<void> removal = WatchHistoryService::instance().removeItem(std::move(rawUrl));
    QCoro::Task<void> done = _refreshAfter(std::move(removal));
    co_await done;
}

// With an empty history there is nothing to ask about, so the question does not open.
void ProfileScreenState::_confirmClearHistory() {
    if (m_clearConfirmOpen || m_history.isEmpty())
        return;
    m_clearConfirmOpen = true;
    emit clearConfirmChanged();
}

QCoro::Task<void> ProfileScreenState::_clearHistory() {
    QCoro::Task<void> clearing = WatchHistoryService::instance().clearAll();
    QCoro::Task<void> done = _refreshAfter(std::move(clearing));
    co_await done;
}

// An equal user changes nothing and emits nothing. Otherwise the devices state is updated before
// `userChanged`, so a handler of that signal finds both in agreement.
void ProfileScreenState::_setUser(std::optional<UserProfile> user) {
    if (m_user == user)
        return;
    m_user = std::move(user);
    m_devices.setSignedIn(m_user.has_value());
    emit userChanged();
}

void ProfileScreenState::_setProfiles(QList<AccountProfile> profiles) {
    m_profiles = std::move(profiles);
    emit profilesChanged();
}

// Both lists are stored before either signal goes out, so a handler that reads the two sees a
// matching pair.
void ProfileScreenState::_setLists(QList<MediaItem> watchlist, QList<WatchHistoryItem> history) {
    m_watchlist = std::move(watchlist);
    m_history = std::move(history);
    emit watchlistChanged();
    emit historyChanged();
}

} // namespace kavex
