/*
 * Loads the home screen's account and shelves and opens the pages reached from it. The opening
 * runs the account first, then profiles and synced stores if someone is signed in, then the
 * catalogue. A profile change, a recovered service or a manual reload runs the catalogue load
 * again, while coming back from a page runs a lighter refresh of the history and recommendations
 * over the shelves already held. Both paths gather their results in locals and publish them
 * together through contentChanged, so QML never reads a half-written set of shelves.
 */
#include "presentation/screens/home/home_screen_state.h"

#include "core/logging/log_categories.h"
#include "data/services/api_service.h"
#include "data/services/profile_service.h"
#include "data/services/recommendation_service.h"
#include "data/services/watch_history_service.h"
#include "data/services/watchlist_service.h"
#include "presentation/navigation/app_pages.h"
#include "presentation/navigation/page_opener.h"
#include "presentation/screens/home/home_catalog_rules.h"
#include "presentation/screens/home/home_catalog_source.h"
#include "presentation/variant_list.h"

#include <QPointer>
#include <exception>

namespace kavex {

namespace {

// Plain char pointers keep this a literal type, which lets the table below be constexpr.
struct Tab {
    const char *label;
    const char *icon;
    const char *type;
};

// The position in this table is the tab index that selectTab() accepts, so reordering the rows
// changes what a stored index means.
constexpr Tab kTabs[] = {
    {"Inicio", "house", ""},
    {"Películas", "clapperboard", "movie"},
    {"Series", "tv", "series"},
    {"Anime", "swords", "anime"},
};

} // namespace

HomeScreenState::HomeScreenState(QObject *parent)
    : QObject(parent)
    , m_pages(std::make_unique<StackPageOpener>(this))
    , m_catalogSource(std::make_shared<HomeCatalogSource>()) {
    // This connection only makes QML read the kids flag and the shelf titles again. The reload on
    // a profile change hangs on a separate connection made in start().
    connect(&ProfileService::instance(), &ProfileService::activeProfileChanged, this,
            &HomeScreenState::isKidsChanged);
    connect(&ApiService::instance().reachability(), &ServiceReachability::reachabilityChanged, this,
            &HomeScreenState::_onReachabilityChanged);
}

// Defaulted here because destroying the unique_ptr needs the complete PageOpener type, which the
// header only forward-declares.
HomeScreenState::~HomeScreenState() = default;

void HomeScreenState::setPageOpener(std::unique_ptr<PageOpener> opener) {
    m_pages = std::move(opener);
}

// A load already running keeps its own pointer to the old source, so a replacement counts from the
// next load on.
void HomeScreenState::setCatalogSource(std::shared_ptr<HomeCatalogSource> source) {
    m_catalogSource = std::move(source);
}

QVariant HomeScreenState::currentUserVariant() const {
    // Signed out gives an invalid QVariant, which QML sees as undefined.
    return _currentUser ? QVariant::fromValue(*_currentUser) : QVariant();
}

bool HomeScreenState::isKids() const {
    return ProfileService::instance().isKidsActive();
}

QVariantList HomeScreenState::continueWatchingVariant() const {
    return toVariantList(_continueWatching);
}
QVariantList HomeScreenState::heroItemsVariant() const {
    return toVariantList(_heroItems);
}
QVariantList HomeScreenState::top10ItemsVariant() const {
    return toVariantList(_top10Items);
}
QVariantList HomeScreenState::recommendationsVariant() const {
    return toVariantList(_recommendations);
}
QVariantList HomeScreenState::moviesVariant() const {
    return toVariantList(_movies);
}
QVariantList HomeScreenState::seriesVariant() const {
    return toVariantList(_series);
}
QVariantList HomeScreenState::animeVariant() const {
    return toVariantList(_anime);
}

QVariantMap HomeScreenState::shelfTitlesVariant() const {
    const home::ShelfTitles titles = home::shelfTitles(isKids());
    return {{QStringLiteral("forYou"), titles.forYou},
            {QStringLiteral("top10"), titles.top10},
            {QStringLiteral("movies"), titles.movies},
            {QStringLiteral("series"), titles.series},
            {QStringLiteral("anime"), titles.anime}};
}

QVariantList HomeScreenState::tabs() {
    QVariantList list;
    // The labels contain accented letters and so are decoded as UTF-8; icons and types are plain
    // ASCII.
    for (const Tab &tab : kTabs)
        list.append(QVariantMap{{QStringLiteral("label"), QString::fromUtf8(tab.label)},
                                {QStringLiteral("icon"), QString::fromLatin1(tab.icon)},
                                {QStringLiteral("type"), QString::fromLatin1(tab.type)}});
    return list;
}

// A width of 719 gives a shelf gap of 8 and a bottom space of 96; 720 gives 16 and 32.
QVariantMap HomeScreenState::layout(qreal windowWidth) {
    const bool compact = home::isCompact(windowWidth);
    return {{QStringLiteral("compact"), compact},
            {QStringLiteral("shelfGap"), compact ? 8 : 16},
            {QStringLiteral("bottomSpace"), compact ? 96 : 32},
            {QStringLiteral("splashSize"), compact ? 200 : 260},
            {QStringLiteral("logoSize"), compact ? 80 : 100}};
}

void HomeScreenState::start() {
    // A second call would connect the profile listener again, and one profile change would then
    // reload several times over.
    if (m_started)
        return;
    m_started = true;
    // Direct connection: the reload starts before the profile change returns.
    connect(&ProfileService::instance().activeProfileNotifier(), &ActiveProfileNotifier::changed,
            this, [this] { _onProfileChanged(); });
    _loadInitialData();
}

void HomeScreenState::selectTab(int index) {
    // With four tabs, 0 to 3 are accepted. Choosing the current tab again returns here too, so the
    // signal means a real change.
    if (index < 0 || index >= int(std::size(kTabs)) || index == _selectedTab)
        return;
    _selectedTab = index;
    emit selectedTabChanged();
}

void HomeScreenState::_setLoadingState(bool loading, std::optional<QString> error) {
    // Both comparisons come before the assignments, and both fields are set before either signal,
    // so a handler of isLoadingChanged already reads the matching error.
    const bool loadingChanged = loading != _isLoading;
    const bool errorChanged = error != _errorMessage;
    _isLoading = loading;
    _errorMessage = std::move(error);
    if (loadingChanged)
        emit isLoadingChanged();
    if (errorChanged)
        emit errorMessageChanged();
}

void HomeScreenState::_onReachabilityChanged(bool reachable) {
    // A returning service triggers a load only if the screen is showing an error; shelves that
    // loaded well are left alone. The signal may also come before start(), when there is nothing
    // to repeat.
    if (!reachable || !m_started || !hasError())
        return;
    // The account check failed with the rest when the service was away: without an account
    // known, start over from it, as the opening does.
    if (_currentUser)
        _loadCatalog();
    else
        _loadInitialData();
}

void HomeScreenState::_setCurrentUser(std::optional<UserProfile> user) {
    // The account is fetched again after visits to other pages, so an unchanged answer must not
    // signal.
    if (user == _currentUser)
        return;
    _currentUser = std::move(user);
    emit currentUserChanged();
}

QCoro::Task<void> HomeScreenState::_loadInitialData() {
    // QPointer turns null when the screen is destroyed. A QCoro task goes on running after its
    // handle is dropped, so this run can outlast the screen, and touching a member without the
    // check would then be a use after free.
    QPointer<HomeScreenState> self(this);
    QCoro::Task<void> user = _loadCurrentUser();
    co_await user;
    if (!self)
        co_return;
    // Without an account the profile and sync steps are skipped, and the catalogue still loads.
    if (_currentUser) {
        QCoro::Task<QList<AccountProfile>> profiles = ProfileService::instance().loadProfiles();
        co_await profiles;
        if (!self)
            co_return;
        // Both syncs are started before either is awaited, so they overlap. The catalogue load
        // comes after them and reads the history as the sync left it.
        QCoro::Task<QList<WatchHistoryItem>> history =
            WatchHistoryService::instance().syncWithServer();
        QCoro::Task<QList<MediaItem>> watchlist = WatchlistService::instance().syncWithServer();
        co_await history;
        co_await watchlist;
        if (!self)
            co_return;
    }
    QCoro::Task<void> catalog = _loadCatalog();
    co_await catalog;
}

QCoro::Task<void> HomeScreenState::_loadCurrentUser() {
    QPointer<HomeScreenState> self(this);
    QCoro::Task<std::optional<UserProfile>> request = ApiService::instance().getCurrentUser();
    std::optional<UserProfile> user = co_await request;
    if (!self)
        co_return;
    // An answer without a user clears the account held, which also turns isSignedIn false.
    _setCurrentUser(std::move(user));
}

// Fetches, filters for kids, merges, scores and then publishes. The shelves are not written until
// the last wait is over, so a run that fails leaves the earlier content in place and changes just
// the loading and error state.
QCoro::Task<void> HomeScreenState::_loadCatalog() {
    QPointer<HomeScreenState> self(this);
    _setLoadingState(true, std::nullopt);
    // Read once for the whole run, so the request and the filter below agree even if the profile
    // changes during the wait.
    const bool kids = ProfileService::instance().isKidsActive();
    // Held by this run, so a screen that closes meanwhile cannot pull it away.
    const std::shared_ptr<HomeCatalogSource> source = m_catalogSource;
    const ServiceReachability &reachability = ApiService::instance().reachability();
    // The mark is taken before the requests start, so that a failure during any of them counts as
    // later than it.
    const quint64 failureMark = reachability.failureMark();
    try {
        QCoro::Task<HomeCatalog> fetched = source->fetch(kids);
        HomeCatalog catalog = co_await fetched;
        // Empty lists alone are not an error: if the service stayed reachable, the run goes on and
        // shows empty shelves. The history is left out of the test, so entries found there do not
        // hide an outage.
        if (catalog.hero.isEmpty() && catalog.top10.isEmpty() && catalog.movies.isEmpty() &&
            catalog.series.isEmpty() && catalog.anime.isEmpty() &&
            reachability.unreachableSince(failureMark)) {
            if (self)
                _setLoadingState(false, QString::fromUtf8(kErrorText));
            co_return;
        }
        // The anime list does not pass through this filter.
        if (kids) {
            catalog.hero = home::keepAnimated(std::move(catalog.hero));
            catalog.top10 = home::keepAnimated(std::move(catalog.top10));
            catalog.movies = home::keepAnimated(std::move(catalog.movies));
            catalog.series = home::keepAnimated(std::move(catalog.series));
        }
        // Built after the kids filter but before the shelves are cut, so with 30 movies loaded all
        // 30 can be scored although 15 are shown.
        const QList<MediaItem> pool = home::uniqueById(
            {catalog.hero, catalog.top10, catalog.movies, catalog.series, catalog.anime});
        // Who is signed in is read after the wait: a sign-in meanwhile counts.
        if (!self)
            co_return;
        QList<MediaItem> recommended;
        // Signed out, no scoring is requested and the recommendations stay empty.
        if (_currentUser) {
            QCoro::Task<RecommendationResult> scored =
                RecommendationService::instance().getRecommendations(pool);
            const RecommendationResult result = co_await scored;
            recommended = result.items;
        }
        if (!self)
            co_return;
        _heroItems = catalog.hero;
        _top10Items = catalog.top10;
        // mid() accepts shorter lists: 9 movies give a shelf of 9. Hero and top 10 are taken
        // whole.
        _movies = catalog.movies.mid(0, home::kShelfLength);
        _series = catalog.series.mid(0, home::kShelfLength);
        _anime = catalog.anime.mid(0, home::kShelfLength);
        // The account is looked at again here because scoring was another wait, during which it
        // may have changed. Without one, fetched history is not shown.
        _continueWatching = _currentUser ? catalog.continueWatching : QList<WatchHistoryItem>();
        _recommendations = recommended;
        // One signal serves the whole set of shelf properties, so it must follow the last
        // assignment. Loading is ended afterwards, when the new content is already readable.
        emit contentChanged();
        _setLoadingState(false, std::nullopt);
    } catch (const std::exception &error) {
        // Logging needs no member and so happens even if the screen is gone. The exception's text
        // goes to the log, while the user sees the fixed message.
        qCWarning(lcUi) << "Home catalogue failed to load:" << error.what();
        if (self)
            _setLoadingState(false, QString::fromUtf8(kErrorText));
    } catch (...) {
        // Something thrown that is not a std::exception must end the loading state too, or
        // isLoading would stay true.
        qCWarning(lcUi) << "Home catalogue failed to load";
        if (self)
            _setLoadingState(false, QString::fromUtf8(kErrorText));
    }
}

// Renews continue watching and the recommendations without fetching the catalogue, and leaves the
// loading and error state as they are, so no spinner appears on coming back from a page.
QCoro::Task<void> HomeScreenState::_refreshUserData() {
    QPointer<HomeScreenState> self(this);
    QCoro::Task<QList<WatchHistoryItem>> request =
        WatchHistoryService::instance().getContinueWatching();
    const QList<WatchHistoryItem> continueWatching = co_await request;
    if (!self)
        co_return;
    // The pool comes from the shelves as held, so movies, series and anime add at most 15 titles
    // each here.
    const QList<MediaItem> pool =
        home::uniqueById({_heroItems, _top10Items, _movies, _series, _anime});
    QList<MediaItem> recommended;
    if (_currentUser) {
        QCoro::Task<RecommendationResult> scored =
            RecommendationService::instance().getRecommendations(pool);
        const RecommendationResult result = co_await scored;
        recommended = result.items;
        if (!self)
            co_return;
    }
    _continueWatching = _currentUser ? continueWatching : QList<WatchHistoryItem>();
    _recommendations = recommended;
    emit contentChanged();
}

// The syncs are started first, then the first catalogue load runs up to its own first wait before
// this method waits at all. The loading state and the new kids flag are therefore taken up at
// once, not after the syncs.
QCoro::Task<void> HomeScreenState::_onProfileChanged() {
    QPointer<HomeScreenState> self(this);
    QCoro::Task<QList<WatchHistoryItem>> history = WatchHistoryService::instance().syncWithServer();
    QCoro::Task<QList<MediaItem>> watchlist = WatchlistService::instance().syncWithServer();
    _loadCatalog(); // at once, with what the device holds
    co_await history;
    co_await watchlist;
    if (!self)
        co_return;
    _loadCatalog(); // again with the synced stores
}

void HomeScreenState::openDetail(const QVariant &item) {
    // The type must match exactly. Otherwise value() could hand back a default-constructed item,
    // and a detail page would open for nothing.
    if (item.metaType() != QMetaType::fromType<MediaItem>())
        return;
    _openDetail(item.value<MediaItem>());
}

// The item is taken by value because a coroutine keeps its parameters in its frame; a reference
// could dangle after the first wait.
QCoro::Task<void> HomeScreenState::_openDetail(MediaItem item) {
    QPointer<HomeScreenState> self(this);
    QCoro::Task<bool> page = pages::openDetail(*m_pages, std::move(item));
    const bool opened = co_await page;
    if (!self || !opened)
        co_return;
    // The account is awaited before the refresh because the refresh decides by it whether to show
    // history and ask for recommendations.
    QCoro::Task<void> user = _loadCurrentUser();
    co_await user;
    if (!self)
        co_return;
    _refreshUserData();
}

QCoro::Task<void> HomeScreenState::_openLogin() {
    QPointer<HomeScreenState> self(this);
    QCoro::Task<std::optional<UserProfile>> page = pages::openSignIn(*m_pages);
    std::optional<UserProfile> user = co_await page;
    // No user back from the page means nothing changed, so the shelves are left alone. Otherwise
    // the returned account is used directly, without asking the service again.
    if (!self || !user)
        co_return;
    _setCurrentUser(std::move(user));
    _refreshUserData();
}

QCoro::Task<void> HomeScreenState::_openProfile() {
    QPointer<HomeScreenState> self(this);
    QCoro::Task<bool> page = pages::openAccount(*m_pages);
    const bool opened = co_await page;
    if (!self || !opened)
        co_return;
    _loadCurrentUser();
    _refreshUserData();
}

void HomeScreenState::openSearch() {
    pages::openSearch(*m_pages);
}

QCoro::Task<void> HomeScreenState::pickProfile() {
    QPointer<HomeScreenState> self(this);
    // A profile chosen there has already reloaded the catalogue through the profile listener;
    // this covers the rest (edits, deletions, a page closed without a choice).
    QCoro::Task<pages::ProfilePickerClosed> page = pages::openProfilePicker(*m_pages);
    const pages::ProfilePickerClosed closed = co_await page;
    if (!self || !closed.opened)
        co_return;
    _loadCurrentUser();
    _refreshUserData();
}

void HomeScreenState::resumeFromHistory(const QVariant &entry) {
    if (entry.metaType() != QMetaType::fromType<WatchHistoryItem>())
        return;
    _resumeFromHistory(entry.value<WatchHistoryItem>());
}

QCoro::Task<void> HomeScreenState::_resumeFromHistory(WatchHistoryItem entry) {
    QPointer<HomeScreenState> self(this);
    QCoro::Task<std::optional<QString>> token = ApiService::instance().getSavedToken();
    const std::optional<QString> saved = co_await token;
    if (!self)
        co_return;
    // The saved token decides here, not the account held by the screen, and an empty token counts
    // as none. This run ends after opening the sign-in page, so the entry is not played
    // automatically afterwards.
    if (!saved || saved->isEmpty()) {
        _openLogin();
        co_return;
    }
    QCoro::Task<bool> page = pages::openPlayer(*m_pages, PlayerPageInputs::fromHistory(entry));
    const bool opened = co_await page;
    if (!self || !opened)
        co_return;
    QCoro::Task<void> user = _loadCurrentUser();
    co_await user;
    if (!self)
        co_return;
    _refreshUserData();
}

void HomeScreenState::removeFromHistory(const QVariant &entry) {
    if (entry.metaType() != QMetaType::fromType<WatchHistoryItem>())
        return;
    _removeFromHistory(entry.value<WatchHistoryItem>());
}

QCoro::Task<void> HomeScreenState::_removeFromHistory(WatchHistoryItem entry) {
    QPointer<HomeScreenState> self(this);
    // The entry is identified by its rawUrl. The shelf is not edited here: the row goes away when
    // the refresh reads the history again, after the removal has finished.
    QCoro::Task<void> removal = WatchHistoryService::instance().removeItem(entry.rawUrl);
    co_await removal;
    if (!self)
        co_return;
    _refreshUserData();
}

} // namespace kavex
