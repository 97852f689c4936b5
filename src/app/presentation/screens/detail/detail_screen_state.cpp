/*
 * Drives a title's page from opening to playback. Opening shows rows built from the item's own
 * parts, then starts coroutines that fetch the watchlist mark, the seasons and the episodes.
 * Season and quality picks replace the same row list, mostly through one setter that also settles
 * the loading, error and empty flags. The coroutines outlive the calls that start them, so after a
 * wait they check that the object still exists and the page is open before touching members.
 * Playing checks for a saved token first, then hands the player its inputs and script callbacks
 * that lead back here for the neighbouring rows.
 */
#include "presentation/screens/detail/detail_screen_state.h"

#include "core/logging/log_categories.h"
#include "data/services/api_service.h"
#include "data/services/watchlist_service.h"
#include "presentation/navigation/app_pages.h"
#include "presentation/navigation/page_opener.h"
#include "presentation/navigation/page_stack.h"
#include "presentation/variant_list.h"

#include <QJSEngine>
#include <QJSValue>
#include <QJsonArray>
#include <QPointer>
#include <QtQml/qqml.h>
#include <algorithm>

namespace kavex {

namespace {

bool hasText(const std::optional<QString> &text) {
    return text.has_value() && !text->isEmpty();
}

bool hasParts(const std::optional<QStringList> &parts) {
    return parts.has_value() && !parts->isEmpty();
}

} // namespace

DetailScreenState::DetailScreenState(QObject *parent)
    : QObject(parent) {
    // With `this` as context, Qt drops the connection when the object is destroyed. `reload()`
    // does its own filtering, so a page whose rows loaded normally ignores the signal.
    connect(&ApiService::instance().reachability(), &ServiceReachability::reachabilityChanged, this,
            [this](bool reachable) {
                if (reachable)
                    reload();
            });
}

DetailScreenState::~DetailScreenState() = default;

void DetailScreenState::setPageOpener(std::unique_ptr<PageOpener> opener) {
    m_pages = std::move(opener);
}

void DetailScreenState::setItem(MediaItem item) {
    if (m_opened)
        return; // the page's title is fixed once it is shown
    m_item = std::move(item);
    emit itemChanged();
}

void DetailScreenState::setItemVariant(const QVariant &item) {
    // Only a variant that holds exactly a MediaItem is taken; anything else, such as an undefined
    // value from QML, leaves the current item as it is.
    if (item.metaType() == QMetaType::fromType<MediaItem>())
        setItem(item.value<MediaItem>());
}

QString DetailScreenState::artworkUrl() const {
    return m_item.bannerUrl.has_value() ? *m_item.bannerUrl : m_item.imageUrlText();
}

QString DetailScreenState::ratingText() const {
    return hasText(m_item.rating) ? *m_item.rating + QStringLiteral("/10") : QString();
}

QVariantList DetailScreenState::episodesVariant() const {
    return toVariantList(_episodes);
}

QString DetailScreenState::episodeHeaderText() const {
    if (!isSeriesLike())
        return QStringLiteral("Partes y Versiones Disponibles");
    if (_seasons.isEmpty())
        return QStringLiteral("Episodios y Capítulos");
    // The clamped index is needed here because the raw selection is not checked against the list;
    // the empty list was ruled out above.
    return QStringLiteral("Episodios • ") + _seasons.at(seasonDropdownIndex()).title;
}

QString DetailScreenState::episodeCountText() const {
    return QString::number(_episodes.size()) +
           (isSeriesLike() ? QStringLiteral(" episodios") : QStringLiteral(" partes"));
}

QString DetailScreenState::errorMessage() const {
    return _isUnreachable ? QString::fromUtf8(ServiceReachability::kUnreachableText) : QString();
}

bool DetailScreenState::showsSeasonEmpty() const {
    return m_seasonEmpty && _episodes.isEmpty() && !_isLoadingEpisodes;
}

QVariantList DetailScreenState::seasonsVariant() const {
    return toVariantList(_seasons);
}

int DetailScreenState::seasonDropdownIndex() const {
    // Must come before the clamp: an empty list would give an upper bound of -1, below the lower
    // bound, which std::clamp does not allow.
    if (_seasons.isEmpty())
        return 0;
    return std::clamp(_selectedSeasonIndex, 0, int(_seasons.size()) - 1);
}

QVariantList DetailScreenState::seasonEntries() const {
    QVariantList entries;
    const int selected = seasonDropdownIndex();
    for (qsizetype i = 0; i < _seasons.size(); ++i) {
        const Season &season = _seasons.at(i);
        entries.append(QVariantMap{
            {QStringLiteral("label"), season.title},
            {QStringLiteral("badge"),
             season.episodesTotal > 0
                 ? QString::number(season.episodesTotal) + QStringLiteral(" ep")
                 : QString()},
            {QStringLiteral("icon"),
             i == selected ? QStringLiteral("square-check") : QStringLiteral("square")},
        });
    }
    return entries;
}

QVariantList DetailScreenState::qualityEntries() const {
    QVariantList entries;
    for (const QString &label : _qualities)
        entries.append(QVariantMap{{QStringLiteral("label"), label},
                                   {QStringLiteral("badge"), QString()},
                                   {QStringLiteral("icon"), QStringLiteral("file-video")}});
    return entries;
}

QString DetailScreenState::qualityDropdownValue() const {
    if (_selectedQuality && _qualities.contains(*_selectedQuality))
        return *_selectedQuality;
    return _qualities.isEmpty() ? QString() : _qualities.first();
}

// A window 800 high gives 440; one of 500 would give 275 and is raised to 340; one of 1000 would
// give 550 and is cut to 520.
qreal DetailScreenState::headerHeight(qreal windowHeight) {
    return std::clamp(windowHeight * 0.55, 340.0, 520.0);
}

// --- opening ------------------------------------------------------------------------------

void DetailScreenState::open() {
    if (m_opened)
        return;
    // Set before any loading starts, so a second call does nothing and `setItem` no longer changes
    // the title that the requests are made for.
    m_opened = true;
    if (!m_pages)
        m_pages = std::make_unique<StackPageOpener>(this);
    if (!m_closeTopPage) {
        // The closer holds a guarded pointer instead of `this`, so calling it after the state is
        // gone does nothing.
        QPointer<DetailScreenState> self(this);
        m_closeTopPage = [self] {
            if (PageStack *stack = self ? PageStack::of(self) : nullptr)
                stack->close();
        };
    }

    // Parts that came with the item give rows at once, without a loading state; the later episode
    // request then only refreshes them. Without parts the page starts in its loading state.
    if (hasParts(m_item.partes)) {
        _episodes = _rowsFor(*m_item.partes, isSeriesLike());
        _isLoadingEpisodes = false;
    } else {
        _episodes.clear();
        _isLoadingEpisodes = true;
    }
    emit episodesChanged();

    // Neither task is awaited. QCoro tasks start running when called and carry on after the
    // returned object is dropped, so the two loads overlap and `open()` returns early.
    _checkWatchlist();
    _initSeasonsAndEpisodes();
}

void DetailScreenState::close() {
    // Cancels nothing: running requests finish, and their coroutines see this flag when they
    // resume. It is not reset, so a closed state stays closed.
    m_closed = true;
}

QList<Episode> DetailScreenState::_rowsFor(const QStringList &parts, bool isSeries) const {
    return ApiService::instance().buildEpisodesSync(parts, isSeries);
}

// Replaces the rows and settles the flags that depend on them before a single signal, so QML never
// reads new rows with an old loading or empty state. The service being out of reach counts only
// when there is nothing to show: with three rows in hand, `unreachable` has no effect.
void DetailScreenState::_setEpisodes(QList<Episode> episodes, bool unreachable) {
    _episodes = std::move(episodes);
    _isLoadingEpisodes = false;
    _isUnreachable = unreachable && _episodes.isEmpty();
    m_seasonEmpty = false;
    emit episodesChanged();
}

void DetailScreenState::reload() {
    // Only the error state can be reloaded. Clearing the flag right below also makes a second call
    // do nothing while the new attempt is running.
    if (!m_opened || m_closed || !_isUnreachable)
        return;
    _isUnreachable = false;
    _isLoadingEpisodes = true;
    emit episodesChanged();
    // Picks the earliest step that failed. If the season request itself missed, the whole start-up
    // load runs again from a cleared list; if seasons are known, only the selected one is asked
    // for again; otherwise just the item's episodes are.
    if (m_seasonsMissed) {
        m_seasonsMissed = false;
        _seasons.clear();
        _selectedSeasonIndex = 0;
        emit seasonsChanged();
        _initSeasonsAndEpisodes();
    } else if (!_seasons.isEmpty()) {
        _selectSeason(_selectedSeasonIndex);
    } else {
        _loadOrResolveEpisodes();
    }
}

void DetailScreenState::_setLoading(bool loading) {
    if (_isLoadingEpisodes == loading)
        return;
    _isLoadingEpisodes = loading;
    emit episodesChanged();
}

QCoro::Task<void> DetailScreenState::_checkWatchlist() {
    // The guarded pointer lives in the coroutine's own frame, so it can be tested after the wait
    // even if the object was deleted. It has to be tested before `m_closed`, which is a member of
    // that object.
    QPointer<DetailScreenState> self(this);
    QCoro::Task<bool> check = WatchlistService::instance().isInWatchlist(m_item.id);
    const bool inList = co_await check;
    if (!self || m_closed)
        co_return;
    _isInWatchlist = inList;
    emit isInWatchlistChanged();
}

QCoro::Task<void> DetailScreenState::_initSeasonsAndEpisodes() {
    QPointer<DetailScreenState> self(this);
    if (m_item.calidades && !m_item.calidades->isEmpty()) {
        _qualities = m_item.qualityLabels();
        _selectedQuality = _qualities.first();
        emit qualitiesChanged();
    }

    if (isSeriesLike()) {
        const ServiceReachability &reachability = ApiService::instance().reachability();
        // The mark is taken before the request starts, so that `unreachableSince` is later asked
        // about this request's time span and not about earlier failures.
        const quint64 failureMark = reachability.failureMark();
        QCoro::Task<QList<Season>> fetch = ApiService::instance().getSeasons(m_item);
        const QList<Season> seasons = co_await fetch;
        if (!self || m_closed)
            co_return;
        m_seasonsMissed = reachability.unreachableSince(failureMark);
        if (!seasons.isEmpty()) {
            // The first season that is either the item itself or flagged as current wins, in list
            // order. With season ids 7 and 9, no current flag and item id 9, the index is 1; with
            // no match it falls back to 0.
            const auto first = std::find_if(seasons.cbegin(), seasons.cend(), [&](const Season &s) {
                return s.id == m_item.id || s.isCurrent;
            });
            _seasons = seasons;
            _selectedSeasonIndex = first == seasons.cend() ? 0 : int(first - seasons.cbegin());
            emit seasonsChanged();
            const Season &initial = _seasons.at(_selectedSeasonIndex);
            // Parts known for the season replace the rows built from the item. They are in place
            // before the episode request below, which then refreshes them without a loading state.
            if (hasParts(initial.partes))
                _setEpisodes(_rowsFor(*initial.partes, true));
            else
                emit episodesChanged(); // the header names the season
        }
    }

    QCoro::Task<void> load = _loadOrResolveEpisodes();
    co_await load;
    // Only the object's life is checked here. A page closed during the episode load still marks
    // the start-up as ended and emits the signal, but a waiting play is not resumed.
    if (!self)
        co_return;
    // Set before the signal, so a handler that reads `initDone()` already gets true.
    m_initDone = true;
    emit initFinished();
    if (m_moviePlayWaiting && !m_closed) {
        m_moviePlayWaiting = false;
        _continueMoviePlay();
    }
}

// Asks for the episodes of the selected season, or of the item when there is no season. With no
// rows yet it shows the loading state and accepts an empty answer as the result; with rows present
// it refreshes them quietly and ignores an empty answer.
QCoro::Task<void> DetailScreenState::_loadOrResolveEpisodes() {
    QPointer<DetailScreenState> self(this);
    // The season being shown; an answer for it is dropped once another season is chosen.
    const bool hasSeason =
        !_seasons.isEmpty() && _selectedSeasonIndex >= 0 && _selectedSeasonIndex < _seasons.size();
    // Kept from before the wait, because `_selectedSeasonIndex` can move while the request is
    // running.
    const int askedSeason = _selectedSeasonIndex;
    const QString id = hasSeason ? _seasons.at(_selectedSeasonIndex).id : m_item.id;

    if (_episodes.isEmpty()) {
        _setLoading(true);
        const ServiceReachability &reachability = ApiService::instance().reachability();
        const quint64 failureMark = reachability.failureMark();
        QCoro::Task<QList<Episode>> fetch = ApiService::instance().getEpisodes(id);
        QList<Episode> result = co_await fetch;
        if (!self || m_closed)
            co_return;
        if (hasSeason && _selectedSeasonIndex != askedSeason)
            co_return;
        // The item's own parts stand in for an empty answer. If they yield rows, `_setEpisodes`
        // does not raise the error state even when the service was out of reach.
        if (result.isEmpty() && hasParts(m_item.partes))
            result = _rowsFor(*m_item.partes, isSeriesLike());
        _setEpisodes(std::move(result), reachability.unreachableSince(failureMark));
        co_return;
    }

    _setLoading(false);
    QCoro::Task<QList<Episode>> fetch = ApiService::instance().getEpisodes(id);
    QList<Episode> result = co_await fetch;
    if (!self || m_closed || result.isEmpty())
        co_return;
    if (hasSeason && _selectedSeasonIndex != askedSeason)
        co_return;
    _setEpisodes(std::move(result));
}

// --- choosers -----------------------------------------------------------------------------

void DetailScreenState::chooseSeason(int position) {
    if (position == _selectedSeasonIndex)
        return;
    _selectSeason(position);
}

// Shows a season in up to three steps: parts already known, else parts from its detail, and then
// the episode request, whose non-empty answer replaces either. `reload()` calls this directly,
// since `chooseSeason` would refuse the position already selected.
QCoro::Task<void> DetailScreenState::_selectSeason(int position) {
    if (position < 0 || position >= _seasons.size())
        co_return;
    QPointer<DetailScreenState> self(this);
    // A copy, not a reference: `_seasons` can be cleared or reassigned while this coroutine waits.
    const Season season = _seasons.at(position);
    const QStringList parts = season.partesList();
    const ServiceReachability &reachability = ApiService::instance().reachability();
    const quint64 failureMark = reachability.failureMark();

    // Selected before the first wait. Later answers compare their own position with this index, so
    // a newer pick makes the older ones drop their rows.
    _selectedSeasonIndex = position;
    emit seasonsChanged();
    if (!parts.isEmpty()) {
        _setEpisodes(_rowsFor(parts, true));
    } else {
        m_seasonEmpty = false;
        _isUnreachable = false;
        _isLoadingEpisodes = true; // the old rows stay meanwhile
        emit episodesChanged();

        QCoro::Task<std::optional<MediaItem>> fetch = ApiService::instance().getDetail(season.id);
        const std::optional<MediaItem> detail = co_await fetch;
        if (!self || m_closed)
            co_return;
        if (detail && hasParts(detail->partes)) {
            const QStringList found = *detail->partes;
            // The list may have changed during the wait, so both the position and the id must
            // still match before writing. The parts are kept even if another season is now
            // selected, and picking this one again then shows rows at once.
            if (position < _seasons.size() && _seasons.at(position).id == season.id) {
                _seasons[position] = _seasons.at(position).copyWith(int(found.size()), found);
                emit seasonsChanged();
            }
            if (_selectedSeasonIndex == position)
                _setEpisodes(_rowsFor(found, true));
        }
    }

    QCoro::Task<QList<Episode>> fetch = ApiService::instance().getEpisodes(season.id);
    QList<Episode> result = co_await fetch;
    if (!self || m_closed || _selectedSeasonIndex != position)
        co_return;
    if (!result.isEmpty()) {
        _setEpisodes(std::move(result));
        co_return;
    }
    // Both requests ended with nothing for this season: its empty note (or the error state when
    // the service was out of reach), not an endless placeholder over the previous season's rows.
    if (_isLoadingEpisodes) {
        _episodes.clear();
        _isLoadingEpisodes = false;
        _isUnreachable = reachability.unreachableSince(failureMark);
        m_seasonEmpty = !_isUnreachable;
        emit episodesChanged();
    }
}

void DetailScreenState::chooseQuality(const QString &label) {
    if (_selectedQuality && *_selectedQuality == label)
        return;
    _selectQuality(label);
}

// Looks the label up in the item's qualities and builds rows from the "partes" array of its
// object. A label without such an array, or with an empty one, is still selected, but the rows
// stay as they were.
void DetailScreenState::_selectQuality(const QString &label) {
    QStringList parts;
    if (m_item.calidades) {
        const QJsonValue value = m_item.calidades->value(label);
        const QJsonValue list =
            value.isObject() ? value.toObject().value(QStringLiteral("partes")) : QJsonValue();
        if (list.isArray()) {
            // Parts that are not strings are turned into text, so a number 12 becomes "12".
            for (const QJsonValue &part : list.toArray())
                parts.append(part.isString() ? part.toString() : part.toVariant().toString());
        }
    }
    _selectedQuality = label;
    emit qualitiesChanged();
    if (!parts.isEmpty())
        _setEpisodes(_rowsFor(parts, isSeriesLike()));
}

// --- watchlist ----------------------------------------------------------------------------

void DetailScreenState::toggleWatchlist() {
    _toggleWatchlist();
}

QCoro::Task<void> DetailScreenState::_toggleWatchlist() {
    QPointer<DetailScreenState> self(this);
    QCoro::Task<bool> toggle = WatchlistService::instance().toggleWatchlist(m_item);
    const bool inList = co_await toggle;
    if (!self || m_closed)
        co_return;
    // The mark follows what the service reports after the toggle; it is not flipped ahead of the
    // answer.
    _isInWatchlist = inList;
    emit isInWatchlistChanged();
}

// --- playback -----------------------------------------------------------------------------

QCoro::Task<bool> DetailScreenState::_ensureAuthenticated() {
    QPointer<DetailScreenState> self(this);
    QCoro::Task<std::optional<QString>> read = ApiService::instance().getSavedToken();
    const std::optional<QString> token = co_await read;
    if (hasText(token))
        co_return true;
    if (self && !m_closed && m_pages) {
        // Sign-in runs on its own page; the user presses play again afterwards.
        pages::openSignIn(*m_pages);
    }
    co_return false;
}

void DetailScreenState::play() {
    if (!_episodes.isEmpty())
        _playEpisode(_episodes.first());
    else
        _playMovie();
}

void DetailScreenState::playEpisodeAt(int position) {
    if (position >= 0 && position < _episodes.size())
        _playEpisode(_episodes.at(position));
}

// Prefers the raw link, then the stream link, then the title's first part. An empty result makes
// `_playEpisode` stop without opening the player.
QString DetailScreenState::_streamUrlOf(const Episode &episode) const {
    if (hasText(episode.rawUrl))
        return *episode.rawUrl;
    if (hasText(episode.streamUrl))
        return *episode.streamUrl;
    return hasParts(m_item.partes) ? m_item.partes->first() : QString();
}

// Wraps a row as a script function without arguments that the player can call. Without an engine
// the result is an invalid variant, and the player opens with no working action for that row.
QVariant DetailScreenState::_episodeAction(const Episode &target) {
    QJSEngine *engine = m_scriptEngine ? m_scriptEngine : qjsEngine(this);
    if (!engine) {
        qCWarning(lcUi) << "No script engine for the player's episode actions";
        return {};
    }
    // The row is stored by value under a fresh id, so the action still plays the row it was made
    // for after a season change has replaced the list.
    const int id = m_nextStepId++;
    m_steps.insert(id, target);
    if (!parent()) // a page's state belongs to its page; a free one must not go to the collector
        QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // The outer function binds the state and the id, so the returned closure needs nothing from
    // its caller.
    QJSValue factory = engine->evaluate(QStringLiteral(
        "(function (state, id) { return function () { state.runEpisodeStep(id); }; })"));
    const QJSValue action = factory.call({engine->newQObject(this), QJSValue(id)});
    return QVariant::fromValue(action);
}

void DetailScreenState::runEpisodeStep(int stepId) {
    const auto found = m_steps.constFind(stepId);
    if (found == m_steps.cend() || m_closed)
        return;
    // Copied out first, because closing the player or starting the next row may change `m_steps`
    // and invalidate the iterator.
    const Episode episode = *found;
    if (m_closeTopPage)
        m_closeTopPage();
    _playEpisode(episode);
}

// The row is taken by value because the list it came from can be replaced during the token check.
QCoro::Task<void> DetailScreenState::_playEpisode(Episode episode) {
    QPointer<DetailScreenState> self(this);
    QCoro::Task<bool> auth = _ensureAuthenticated();
    const bool signedIn = co_await auth;
    if (!self || m_closed || !signedIn)
        co_return;

    const QString url = _streamUrlOf(episode);
    if (url.isEmpty())
        co_return;

    // Looked up after the wait, against the rows as they are now. In a list of three, row 0 has
    // only a next and row 2 only a previous; a row no longer in the list gives -1 and has neither.
    const qsizetype p = _episodes.indexOf(episode);
    const std::optional<Episode> next =
        p >= 0 && p + 1 < _episodes.size() ? std::optional(_episodes.at(p + 1)) : std::nullopt;
    const std::optional<Episode> previous =
        p >= 1 ? std::optional(_episodes.at(p - 1)) : std::nullopt;
    // A neighbour needs a link of its own. Without this test `_streamUrlOf` could fall back to the
    // title's first part and the step would play the wrong thing.
    auto playable = [](const std::optional<Episode> &e) {
        return e && (hasText(e->rawUrl) || hasText(e->streamUrl));
    };

    PlayerPageInputs inputs;
    inputs.title = m_item.title;
    inputs.subtitle = episode.title;
    inputs.streamUrl = url;
    inputs.imageUrl = hasText(episode.thumbnail) ? *episode.thumbnail
                      : m_item.bannerUrl         ? *m_item.bannerUrl
                                                 : m_item.imageUrlText();
    inputs.mediaId = m_item.id;
    inputs.mediaType = m_item.type;
    inputs.nextEpisodeTitle = next ? next->title : QString();
    inputs.genres = m_item.genres;
    QVariantMap properties = inputs.toProperties();
    properties.remove(QStringLiteral("startPositionMs")); // the player resumes where it was left
    if (playable(next))
        properties.insert(QStringLiteral("nextEpisodeAction"), _episodeAction(*next));
    if (playable(previous))
        properties.insert(QStringLiteral("previousEpisodeAction"), _episodeAction(*previous));

    QCoro::Task<std::optional<QVariant>> page =
        m_pages->open(QString::fromLatin1(pages::kPlayer), std::move(properties));
    // No member is used after this wait, so no check for a deleted object is needed.
    co_await page;
}

QCoro::Task<void> DetailScreenState::_playMovie() {
    QPointer<DetailScreenState> self(this);
    QCoro::Task<bool> auth = _ensureAuthenticated();
    const bool signedIn = co_await auth;
    if (!self || m_closed || !signedIn)
        co_return;
    // While the start-up load is running, rows may still arrive that should be preferred to the
    // movie itself. The request is remembered and `_initSeasonsAndEpisodes` continues it; the
    // token is not checked again for the movie path.
    if (_isLoadingEpisodes && !m_initDone) {
        m_moviePlayWaiting = true; // goes on when the start-up loading ends
        co_return;
    }
    _continueMoviePlay();
}

void DetailScreenState::_continueMoviePlay() {
    // The rows are checked again, since the load may have filled them after `play()` found none.
    if (!_episodes.isEmpty()) {
        _playEpisode(_episodes.first());
        return;
    }
    _openPlayerForMovie();
}

void DetailScreenState::_openPlayerForMovie() {
    // The first part is the only link used here, so a missing or empty one ends the attempt with
    // no page opened.
    if (!hasParts(m_item.partes) || m_item.partes->first().isEmpty())
        return;
    PlayerPageInputs inputs;
    inputs.title = m_item.title;
    // A type "movie" with year text "1999" gives "MOVIE • 1999".
    inputs.subtitle = m_item.type.toUpper() + QStringLiteral(" • ") + m_item.yearText();
    inputs.streamUrl = m_item.partes->first();
    inputs.imageUrl = m_item.bannerUrl ? *m_item.bannerUrl : m_item.imageUrlText();
    inputs.mediaId = m_item.id;
    inputs.mediaType = m_item.type;
    inputs.genres = m_item.genres;
    QVariantMap properties = inputs.toProperties();
    properties.remove(QStringLiteral("startPositionMs"));
    // A movie has no following row, so the key is left out altogether instead of being passed as
    // an empty title.
    properties.remove(QStringLiteral("nextEpisodeTitle"));
    m_pages->open(QString::fromLatin1(pages::kPlayer), std::move(properties));
}

} // namespace kavex
