#pragma once

#include "data/models/media_item.h"
#include "data/models/user_profile.h"
#include "data/models/watch_history_item.h"
#include "data/services/service_reachability.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace kavex {

class HomeCatalogSource;
class PageOpener;

/// State of the home screen: the tabs, the signed-in account and the home tab's shelves.
///
/// `start()` begins listening to the active viewer profile and loads the account, the profiles,
/// the synced stores and the catalogue. A catalogue load may run more than once at a time
/// (a profile change starts two); each writes the shelves only when it ends, so the last one
/// to end is what shows. Every step after a wait checks that the screen still exists; answers
/// that arrive after it closed are dropped. A load that finds the service out of reach shows
/// the error state, and the screen loads again by itself once the service answers.
class HomeScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int selectedTab READ selectedTab WRITE selectTab NOTIFY selectedTabChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(QVariant currentUser READ currentUserVariant NOTIFY currentUserChanged)
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY currentUserChanged)
    Q_PROPERTY(bool isKids READ isKids NOTIFY isKidsChanged)
    Q_PROPERTY(QVariantList continueWatching READ continueWatchingVariant NOTIFY contentChanged)
    Q_PROPERTY(QVariantList heroItems READ heroItemsVariant NOTIFY contentChanged)
    Q_PROPERTY(QVariantList top10Items READ top10ItemsVariant NOTIFY contentChanged)
    Q_PROPERTY(QVariantList recommendations READ recommendationsVariant NOTIFY contentChanged)
    Q_PROPERTY(QVariantList movies READ moviesVariant NOTIFY contentChanged)
    Q_PROPERTY(QVariantList series READ seriesVariant NOTIFY contentChanged)
    Q_PROPERTY(QVariantList anime READ animeVariant NOTIFY contentChanged)
    Q_PROPERTY(QVariantMap shelfTitles READ shelfTitlesVariant NOTIFY isKidsChanged)
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)

public:
    static constexpr auto kErrorText = ServiceReachability::kUnreachableText;

    explicit HomeScreenState(QObject *parent = nullptr);
    ~HomeScreenState() override;

    /// Tests stand in for the page stack and the catalogue; call before `start()`.
    void setPageOpener(std::unique_ptr<PageOpener> opener);
    void setCatalogSource(std::shared_ptr<HomeCatalogSource> source);

    int selectedTab() const { return _selectedTab; }
    bool isLoading() const { return _isLoading; }
    QString errorMessage() const { return _errorMessage.value_or(QString()); }
    bool hasError() const { return _errorMessage.has_value(); }
    std::optional<UserProfile> currentUser() const { return _currentUser; }
    QVariant currentUserVariant() const;
    bool isSignedIn() const { return _currentUser.has_value(); }
    bool isKids() const;

    QList<WatchHistoryItem> continueWatching() const { return _continueWatching; }
    QList<MediaItem> heroItems() const { return _heroItems; }
    QList<MediaItem> top10Items() const { return _top10Items; }
    QList<MediaItem> recommendations() const { return _recommendations; }
    QList<MediaItem> movies() const { return _movies; }
    QList<MediaItem> series() const { return _series; }
    QList<MediaItem> anime() const { return _anime; }

    QVariantList continueWatchingVariant() const;
    QVariantList heroItemsVariant() const;
    QVariantList top10ItemsVariant() const;
    QVariantList recommendationsVariant() const;
    QVariantList moviesVariant() const;
    QVariantList seriesVariant() const;
    QVariantList animeVariant() const;
    /// {forYou, top10, movies, series, anime} in the active profile's form.
    QVariantMap shelfTitlesVariant() const;
    /// {label, icon, type} per tab, in index order (type empty for the home tab).
    static QVariantList tabs();

    /// Sizes that follow the window width: compact, shelfGap, bottomSpace, splashSize,
    /// logoSize.
    Q_INVOKABLE static QVariantMap layout(qreal windowWidth);

    /// Opening: listen to profile changes, then load everything (not awaited).
    Q_INVOKABLE void start();
    Q_INVOKABLE void selectTab(int index);
    /// "Reintentar" and pull-to-refresh.
    Q_INVOKABLE void reload() { _loadCatalog(); }
    Q_INVOKABLE void openDetail(const QVariant &item);
    Q_INVOKABLE void openSearch();
    Q_INVOKABLE void openLogin() { _openLogin(); }
    Q_INVOKABLE void openProfile() { _openProfile(); }
    /// The kids banner's "Cambiar"; the account and the shelves are refreshed when it closes.
    Q_INVOKABLE void openProfilePicker() { pickProfile(); }
    Q_INVOKABLE void resumeFromHistory(const QVariant &entry);
    Q_INVOKABLE void removeFromHistory(const QVariant &entry);

    QCoro::Task<void> _loadInitialData();
    QCoro::Task<void> _loadCurrentUser();
    QCoro::Task<void> _loadCatalog();
    QCoro::Task<void> _refreshUserData();
    QCoro::Task<void> _onProfileChanged();
    QCoro::Task<void> _openDetail(MediaItem item);
    QCoro::Task<void> _openLogin();
    QCoro::Task<void> _openProfile();
    QCoro::Task<void> _resumeFromHistory(WatchHistoryItem entry);
    QCoro::Task<void> _removeFromHistory(WatchHistoryItem entry);
    QCoro::Task<void> pickProfile();

signals:
    void selectedTabChanged();
    void isLoadingChanged();
    void errorMessageChanged();
    void currentUserChanged();
    void isKidsChanged();
    void contentChanged();

private:
    void _setLoadingState(bool loading, std::optional<QString> error);
    void _setCurrentUser(std::optional<UserProfile> user);
    void _onReachabilityChanged(bool reachable);

    int _selectedTab = 0;
    bool _isLoading = true;
    std::optional<QString> _errorMessage;
    std::optional<UserProfile> _currentUser;
    QList<WatchHistoryItem> _continueWatching;
    QList<MediaItem> _heroItems;
    QList<MediaItem> _top10Items;
    QList<MediaItem> _recommendations;
    QList<MediaItem> _movies;
    QList<MediaItem> _series;
    QList<MediaItem> _anime;

    bool m_started = false;
    std::unique_ptr<PageOpener> m_pages;
    std::shared_ptr<HomeCatalogSource> m_catalogSource;
};

} // namespace kavex
