#include "presentation/screens/search/search_screen_state.h"

#include "core/logging/log_categories.h"
#include "data/services/api_service.h"
#include "data/services/profile_service.h"
#include "presentation/navigation/app_pages.h"
#include "presentation/navigation/page_opener.h"

#include <QPointer>

namespace kavex {

namespace {

struct TypeFilter {
    const char *label;
    const char *value;
};

constexpr TypeFilter kTypeFilters[] = {
    {"Todo", ""},
    {"Películas", "movie"},
    {"Series", "series"},
    {"Animes", "anime"},
};

} // namespace

SearchScreenState::SearchScreenState(QObject *parent)
    : QObject(parent)
    , m_pages(std::make_unique<StackPageOpener>(this)) {
    _debounceTimer.setSingleShot(true);
    _debounceTimer.setInterval(debounceMs);
    connect(&_debounceTimer, &QTimer::timeout, this, [this] { _performSearch(); });
    connect(&ProfileService::instance(), &ProfileService::activeProfileChanged, this,
            &SearchScreenState::isKidsChanged);
    connect(&ApiService::instance().reachability(), &ServiceReachability::reachabilityChanged, this,
            &SearchScreenState::_onReachabilityChanged);
}

// The timer goes with the object, so a pending search never starts after the page closed.
SearchScreenState::~SearchScreenState() = default;

QVariantList SearchScreenState::resultsVariant() const {
    QVariantList list;
    list.reserve(_results.size());
    for (const MediaItem &item : _results)
        list.append(QVariant::fromValue(item));
    return list;
}

bool SearchScreenState::isKids() const {
    return ProfileService::instance().isKidsActive();
}

SearchScreenState::ResultsView SearchScreenState::resultsView() const {
    if (_isSearching)
        return Searching;
    if (_isUnreachable)
        return Unreachable;
    if (_query.trimmed().isEmpty())
        return Intro;
    return _results.isEmpty() ? NoResults : Results;
}

QVariantList SearchScreenState::typeFilters() {
    QVariantList list;
    for (const TypeFilter &filter : kTypeFilters)
        list.append(QVariantMap{{QStringLiteral("label"), QString::fromUtf8(filter.label)},
                                {QStringLiteral("value"), QString::fromUtf8(filter.value)}});
    return list;
}

QString SearchScreenState::hintText() const {
    return isKids() ? QStringLiteral("Buscar series infantiles, animación, anime...")
                    : QStringLiteral("Buscar películas, series, anime, géneros...");
}

QString SearchScreenState::countText() const {
    QString text = QString::number(_results.size()) + QStringLiteral(" resultados encontrados");
    if (isKids())
        text += QStringLiteral(" (Filtro Niños activo)");
    return text;
}

QString SearchScreenState::noResultsText() const {
    return QStringLiteral("No se encontraron resultados para \"") + _query + QStringLiteral("\"");
}

QString SearchScreenState::noResultsAdvice() const {
    return isKids() ? QStringLiteral("Intenta buscar con otro término de anime o animación")
                    : QStringLiteral("Intenta buscar con otro término o género");
}

QString SearchScreenState::introText() const {
    return isKids() ? QStringLiteral("Encuentra tus películas y series animadas favoritas")
                    : QStringLiteral("Encuentra tus títulos favoritos en el catálogo de KAVEX");
}

QString SearchScreenState::errorMessage() const {
    return _isUnreachable ? QString::fromUtf8(ServiceReachability::kUnreachableText) : QString();
}

void SearchScreenState::_onReachabilityChanged(bool reachable) {
    if (reachable && _isUnreachable && !_query.trimmed().isEmpty())
        _performSearch();
}

void SearchScreenState::onQueryChanged(const QString &text) {
    if (text != _query) {
        _query = text;
        emit queryChanged();
    }
    _debounceTimer.start(); // restarts a pending one
}

void SearchScreenState::onTypeSelected(const QString &value) {
    if (value == _selectedType)
        return;
    _selectedType = value;
    emit selectedTypeChanged();
    _performSearch();
}

QCoro::Task<void> SearchScreenState::_performSearch() {
    const QString trimmed = _query.trimmed();
    if (trimmed.isEmpty()) {
        _setResults({}, false);
        co_return;
    }
    _setResults(_results, true);

    const bool kids = isKids();
    const QString type = _selectedType;
    QPointer<SearchScreenState> self(this);
    const ServiceReachability &reachability = ApiService::instance().reachability();
    const quint64 failureMark = reachability.failureMark();
    QCoro::Task<QList<MediaItem>> request = ApiService::instance().search(trimmed, type, kids);
    QList<MediaItem> found = co_await request;
    if (!self)
        co_return; // the page closed meanwhile
    const bool unreachable = found.isEmpty() && reachability.unreachableSince(failureMark);
    if (kids)
        found.removeIf([](const MediaItem &item) { return !item.isAnimated(); });
    _setResults(std::move(found), false, unreachable);
}

void SearchScreenState::_setResults(QList<MediaItem> results, bool searching, bool unreachable) {
    _results = std::move(results);
    _isSearching = searching;
    _isUnreachable = unreachable;
    emit resultsChanged();
}

void SearchScreenState::openResult(const QVariant &item) {
    if (!item.canConvert<MediaItem>())
        return;
    // The search page stays open underneath the detail page; a build without the detail page
    // logs one line and stays here.
    pages::openDetail(*m_pages, item.value<MediaItem>());
}

qreal SearchScreenState::sideMargin(qreal windowWidth) {
    return windowWidth < 600 ? 12 : windowWidth < 900 ? 18 : 24;
}

} // namespace kavex
