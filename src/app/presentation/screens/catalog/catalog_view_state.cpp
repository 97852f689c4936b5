/*
 * Loads a genre list and a paged grid of titles through coroutines and tells the view about each
 * change by signals. Starting, a new type, a new genre and a reload all lead to a first-page load
 * that empties the grid, while scrolling near the end appends the next page. Both kinds of load
 * share one coroutine and the same page counter and flags. Changes in reachability feed back into
 * it: they retry a failed first page or allow paging again after a failed later one.
 */
#include "presentation/screens/catalog/catalog_view_state.h"

#include "data/services/api_service.h"
#include "data/services/profile_service.h"

#include <QPointer>

namespace kavex {

CatalogViewState::CatalogViewState(QObject *parent)
    : QObject(parent) {
    connect(&ProfileService::instance(), &ProfileService::activeProfileChanged, this, [this] {
        emit isKidsChanged();
        emit textsChanged();
    });
    connect(this, &CatalogViewState::titleChanged, this, &CatalogViewState::textsChanged);
    connect(&ApiService::instance().reachability(), &ServiceReachability::reachabilityChanged, this,
            &CatalogViewState::_onReachabilityChanged);
}

CatalogViewState::~CatalogViewState() = default;

bool CatalogViewState::isKids() const {
    return ProfileService::instance().isKidsActive();
}

void CatalogViewState::setType(const QString &type) {
    if (type == m_type)
        return;
    m_type = type;
    emit typeChanged();
    // Before the start only the type is stored, so the view can set its properties in any order
    // without causing a request.
    if (!m_started)
        return;
    _setSelectedGenre(QString::fromLatin1(kAllGenres));
    _loadItems(true);
}

void CatalogViewState::setTitle(const QString &title) {
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged();
}

QString CatalogViewState::heading() const {
    return isKids() ? m_title + QStringLiteral(" Animadas") : m_title;
}

QString CatalogViewState::subheading() const {
    const QString lower = m_title.toLower();
    return isKids() ? QStringLiteral("Catálogo animado e infantil filtrado de ") + lower +
                          QStringLiteral(" en KAVEX")
                    : QStringLiteral("Catálogo completo en vivo de ") + lower +
                          QStringLiteral(" en KAVEX");
}

QString CatalogViewState::emptyText() const {
    return QStringLiteral("No se encontraron contenidos de género \"") + _selectedGenre +
           QStringLiteral("\"");
}

QString CatalogViewState::errorMessage() const {
    return _isUnreachable ? QString::fromUtf8(ServiceReachability::kUnreachableText) : QString();
}

void CatalogViewState::reload() {
    if (!m_started)
        return;
    // The genre load ends with a first-page load of its own, so exactly one of the two is called.
    if (m_genresMissed)
        _loadGenresAndItems();
    else
        _loadItems(true);
}

void CatalogViewState::_onReachabilityChanged(bool reachable) {
    if (!reachable || !m_started)
        return;
    if (_isUnreachable) {
        reload();
    } else if (m_pagingStopped) {
        // Nothing is requested here; the next scroll near the end or load-more call does it. If
        // page 3 failed, the counter was put back to 2, so that call asks for page 3 again.
        m_pagingStopped = false;
        _hasMore = true;
        emit pageStateChanged();
    }
}

void CatalogViewState::start() {
    if (m_started)
        return;
    m_started = true;
    _loadGenresAndItems();
}

QCoro::Task<void> CatalogViewState::_loadGenresAndItems() {
    // The object may be destroyed while the coroutine is suspended, so this guard is tested after
    // the await before any member is touched.
    QPointer<CatalogViewState> self(this);
    const ServiceReachability &reachability = ApiService::instance().reachability();
    // Taken before the request, so that only failures from here on count against it.
    const quint64 failureMark = reachability.failureMark();
    QCoro::Task<QStringList> request = ApiService::instance().getGenres();
    const QStringList fetched = co_await request;
    if (!self)
        co_return;
    m_genresMissed = reachability.unreachableSince(failureMark);
    // The entry for all genres is put first whatever was fetched, so the list is never empty.
    _genres = QStringList{QString::fromLatin1(kAllGenres)} + fetched;
    emit genresChanged();
    QCoro::Task<void> firstPage = _loadItems(true);
    co_await firstPage;
}

QCoro::Task<void> CatalogViewState::_loadItems(bool reset) {
    QPointer<CatalogViewState> self(this);
    if (reset) {
        _isLoading = true;
        _isUnreachable = false;
        _currentPage = 1;
        _hasMore = true;
        m_pagingStopped = false;
        _items.replace({});
    } else {
        _isLoadingMore = true;
    }
    // Sent before the request, so the view can show the loading state while it waits.
    emit pageStateChanged();

    const QString genre = _selectedGenre == QLatin1String(kAllGenres) ? QString() : _selectedGenre;
    const bool kids = isKids();
    const ServiceReachability &reachability = ApiService::instance().reachability();
    const quint64 failureMark = reachability.failureMark();
    QCoro::Task<QList<MediaItem>> request =
        ApiService::instance().getContents(m_type, kPageSize, _currentPage, genre, kids);
    QList<MediaItem> page = co_await request;
    if (!self)
        co_return;
    // Judged before the kids filter, which can empty a page that did arrive; a page with titles
    // never counts as unreachable.
    const bool unreachable = page.isEmpty() && reachability.unreachableSince(failureMark);
    if (kids)
        page.removeIf([](const MediaItem &item) { return !item.isAnimated(); });
    if (reset) {
        _items.replace(page);
        _isLoading = false;
        _isUnreachable = unreachable;
    } else {
        _items.append(page);
        _isLoadingMore = false;
        if (unreachable) {
            // The same page is asked for again once the service answers.
            --_currentPage;
            m_pagingStopped = true;
        }
    }
    // A short page, an empty one or a failure ends paging for this type and genre.
    _hasMore = page.size() >= kPageSize;
    emit pageStateChanged();
}

void CatalogViewState::_loadNextPage() {
    if (_isLoadingMore || !_hasMore)
        return;
    ++_currentPage;
    // The counter is already advanced because the task runs at once up to its first suspension,
    // reading the page number and setting the loading flag that turns away a second call.
    _loadItems(false);
}

bool CatalogViewState::onScroll(qreal offset, qreal maxOffset) {
    // With an end at 2000, loading starts from offset 1600. A range shorter than 400 passes the
    // test even at offset 0.
    if (offset < maxOffset - kLoadAheadPixels || _isLoading || _isLoadingMore || !_hasMore)
        return false;
    _loadNextPage();
    return true;
}

void CatalogViewState::onGenreSelected(const QString &genre) {
    if (genre == _selectedGenre)
        return;
    _setSelectedGenre(genre);
    _loadItems(true);
}

void CatalogViewState::_setSelectedGenre(const QString &genre) {
    if (genre == _selectedGenre)
        return;
    _selectedGenre = genre;
    emit selectedGenreChanged();
}

QVariantMap CatalogViewState::pageMetrics(qreal windowWidth) {
    const bool narrow = windowWidth < 720;
    // The side margin has its own breakpoints: a width of 700 gives side 18 but still the narrow
    // top 84, bottom 96 and heading 26.
    return {{QStringLiteral("side"), windowWidth < 600   ? 12
                                     : windowWidth < 900 ? 18
                                                         : 24},
            {QStringLiteral("top"), narrow ? 84 : 100},
            {QStringLiteral("bottom"), narrow ? 96 : 40},
            {QStringLiteral("headingSize"), narrow ? 26 : 34}};
}

} // namespace kavex
