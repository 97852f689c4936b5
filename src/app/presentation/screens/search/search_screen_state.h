#pragma once

#include "data/models/media_item.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace kavex {

class PageOpener;

/// State of the search page: the query, the type filter, the running search and its results.
///
/// A search runs 300 ms after the last change of the query, or at once when the type filter
/// changes. Searches are neither cancelled nor numbered: when two overlap, the answer that
/// arrives last is the one shown. Answers that arrive after the page has closed are dropped.
/// With a kids profile active the service is asked for kids results and only animated titles
/// are kept, so the count shown is the count after that filter. A search that finds the service
/// out of reach shows the error state, and runs again by itself once the service answers.
class SearchScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    Q_PROPERTY(QString selectedType READ selectedType NOTIFY selectedTypeChanged)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY resultsChanged)
    Q_PROPERTY(QVariantList results READ resultsVariant NOTIFY resultsChanged)
    Q_PROPERTY(int resultCount READ resultCount NOTIFY resultsChanged)
    Q_PROPERTY(bool isKids READ isKids NOTIFY isKidsChanged)
    Q_PROPERTY(QVariantList typeFilters READ typeFilters CONSTANT)
    Q_PROPERTY(ResultsView resultsView READ resultsView NOTIFY resultsChanged)
    Q_PROPERTY(QString hintText READ hintText NOTIFY isKidsChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY resultsChanged)
    Q_PROPERTY(QString noResultsText READ noResultsText NOTIFY resultsChanged)
    Q_PROPERTY(QString noResultsAdvice READ noResultsAdvice NOTIFY resultsChanged)
    Q_PROPERTY(QString introText READ introText NOTIFY isKidsChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY resultsChanged)

public:
    /// What the area below the chips shows, first match wins.
    enum ResultsView {
        Searching,   // a search is under way: the grid placeholder
        Unreachable, // the last search found the service out of reach: the error state
        Results,     // a query and results: the count and the grid
        NoResults,   // a query and no results
        Intro,       // nothing typed yet
    };
    Q_ENUM(ResultsView)

    static constexpr int debounceMs = 300;

    explicit SearchScreenState(QObject *parent = nullptr);
    ~SearchScreenState() override;

    QString query() const { return _query; }
    QString selectedType() const { return _selectedType; }
    bool isSearching() const { return _isSearching; }
    QList<MediaItem> results() const { return _results; }
    QVariantList resultsVariant() const;
    int resultCount() const { return int(_results.size()); }
    bool isKids() const;
    ResultsView resultsView() const;

    /// {label, value} for each chip, in the order shown.
    static QVariantList typeFilters();

    QString hintText() const;
    /// "N resultados encontrados", with the kids note when the kids filter is on.
    QString countText() const;
    /// Repeats the query as typed, surrounding blanks included.
    QString noResultsText() const;
    QString noResultsAdvice() const;
    QString introText() const;
    /// The error state's title when the last search found the service out of reach.
    QString errorMessage() const;

    /// Every change of the field's text; the search follows 300 ms after the last one.
    Q_INVOKABLE void onQueryChanged(const QString &text);
    /// A chip value: a different type searches at once; the selected one again does nothing.
    Q_INVOKABLE void onTypeSelected(const QString &value);
    /// "Reintentar": the same search again.
    Q_INVOKABLE void retry() { _performSearch(); }
    /// Opens the detail page of one result above this page.
    Q_INVOKABLE void openResult(const QVariant &item);

    /// Side margin of the results area for the window's width.
    Q_INVOKABLE static qreal sideMargin(qreal windowWidth);

    /// Runs one search for the current query and type.
    QCoro::Task<void> _performSearch();

signals:
    void queryChanged();
    void selectedTypeChanged();
    void resultsChanged();
    void isKidsChanged();

private:
    void _setResults(QList<MediaItem> results, bool searching, bool unreachable = false);
    void _onReachabilityChanged(bool reachable);

    QString _query;
    QString _selectedType;
    bool _isSearching = false;
    bool _isUnreachable = false;
    QList<MediaItem> _results;
    QTimer _debounceTimer;
    std::unique_ptr<PageOpener> m_pages;
};

} // namespace kavex
