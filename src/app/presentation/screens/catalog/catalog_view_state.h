#pragma once

#include "presentation/screens/catalog/media_item_list_model.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kavex {

/// State of the catalogue of one content type: genre chips and a grid of titles fetched 24 at a
/// time as the user nears the end.
///
/// `start()` fetches the genres and then the first page. A new genre or a new type starts over
/// at page 1. Requests are neither cancelled nor numbered: when two overlap, the one that
/// answers last writes the grid (a late first page replaces, a late further page appends).
/// Answers that arrive after the view closed are dropped. A first page that finds the service
/// out of reach shows the error state (`errorMessage`); a further page that does stops paging.
/// Either is loaded again by itself once the service answers.
class CatalogViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QStringList genres READ genres NOTIFY genresChanged)
    Q_PROPERTY(QString selectedGenre READ selectedGenre NOTIFY selectedGenreChanged)
    Q_PROPERTY(MediaItemListModel *items READ itemsModel CONSTANT)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY pageStateChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY pageStateChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY pageStateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY pageStateChanged)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY pageStateChanged)
    Q_PROPERTY(bool isKids READ isKids NOTIFY isKidsChanged)
    Q_PROPERTY(QString heading READ heading NOTIFY textsChanged)
    Q_PROPERTY(QString subheading READ subheading NOTIFY textsChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY selectedGenreChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY pageStateChanged)

public:
    static constexpr int kPageSize = 24;
    /// A further page starts when the scroll position is this close to the end.
    static constexpr qreal kLoadAheadPixels = 400;
    static constexpr auto kAllGenres = "Todos";

    explicit CatalogViewState(QObject *parent = nullptr);
    ~CatalogViewState() override;

    QString type() const { return m_type; }
    /// A different type while started starts over with "Todos" and page 1; the genres stay.
    void setType(const QString &type);
    QString title() const { return m_title; }
    void setTitle(const QString &title);

    QStringList genres() const { return _genres; }
    QString selectedGenre() const { return _selectedGenre; }
    MediaItemListModel *itemsModel() { return &_items; }
    const QList<MediaItem> &items() const { return _items.items(); }
    int itemCount() const { return int(_items.items().size()); }
    bool isLoading() const { return _isLoading; }
    bool isLoadingMore() const { return _isLoadingMore; }
    bool hasMore() const { return _hasMore; }
    int currentPage() const { return _currentPage; }
    bool isKids() const;

    QString heading() const;
    QString subheading() const;
    QString emptyText() const;
    /// The error state's title when the first page found the service out of reach, else empty.
    QString errorMessage() const;
    bool isUnreachable() const { return _isUnreachable; }

    /// First show: the genres, then the first page (not awaited). Later calls do nothing.
    Q_INVOKABLE void start();
    /// The load-more pill; nothing while a further page loads or when there is no more.
    Q_INVOKABLE void loadNextPage() { _loadNextPage(); }
    /// The page scrolled: `offset` from the top, `maxOffset` the end of the scroll range.
    /// Gives whether a further page started.
    Q_INVOKABLE bool onScroll(qreal offset, qreal maxOffset);
    /// A chip: another genre starts over at page 1; the selected one again does nothing.
    Q_INVOKABLE void onGenreSelected(const QString &genre);
    /// "Reintentar": the first page again (and the genres, when they could not be fetched).
    Q_INVOKABLE void reload();

    /// The page's margins and heading size by window width: {side, top, bottom, headingSize}.
    Q_INVOKABLE static QVariantMap pageMetrics(qreal windowWidth);

    QCoro::Task<void> _loadGenresAndItems();
    QCoro::Task<void> _loadItems(bool reset);
    void _loadNextPage();

signals:
    void typeChanged();
    void titleChanged();
    void genresChanged();
    void selectedGenreChanged();
    void pageStateChanged();
    void isKidsChanged();
    void textsChanged();

private:
    void _setSelectedGenre(const QString &genre);
    void _onReachabilityChanged(bool reachable);

    QString m_type;
    QString m_title;
    QStringList _genres{QString::fromLatin1(kAllGenres)};
    QString _selectedGenre = QString::fromLatin1(kAllGenres);
    MediaItemListModel _items;
    bool _isLoading = true;
    bool _isLoadingMore = false;
    int _currentPage = 1;
    bool _hasMore = true;
    bool _isUnreachable = false;
    bool m_started = false;
    bool m_genresMissed = false;  // the built-in genres stand in for the service's
    bool m_pagingStopped = false; // a further page found the service out of reach
};

} // namespace kavex
