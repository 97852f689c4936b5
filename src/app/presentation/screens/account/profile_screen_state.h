#pragma once

#include "data/models/account_profile.h"
#include "data/models/media_item.h"
#include "data/models/user_profile.h"
#include "data/models/watch_history_item.h"
#include "presentation/screens/account/linked_devices_state.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace kavex {

class PageOpener;

/// State of "Mi Perfil": the signed-in account (or the guest's invitation), the active viewer
/// profile, and the tabs "Mi Lista", "Historial", "Dispositivos" and, signed in, "Perfiles".
///
/// ProfileScreen.qml calls `open()` once and `close()` when the page goes; answers that arrive
/// after that are dropped. Every page it opens (sign-in, title, player) reloads the lists when it
/// closes, with a sync when signed in; the profile picker re-reads them without one. Service
/// failures are quiet, except a sign-out that could not remove the stored session: that one says
/// so and leaves the user signed in.
class ProfileScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY userChanged)
    Q_PROPERTY(QVariant user READ userVariant NOTIFY userChanged)
    Q_PROPERTY(QVariant activeProfile READ activeProfileVariant NOTIFY activeProfileChanged)
    Q_PROPERTY(QString activeProfileId READ activeProfileId NOTIFY activeProfileChanged)
    Q_PROPERTY(QVariantList profiles READ profilesVariant NOTIFY profilesChanged)
    Q_PROPERTY(QVariantList watchlist READ watchlistVariant NOTIFY watchlistChanged)
    Q_PROPERTY(QVariantList history READ historyVariant NOTIFY historyChanged)
    Q_PROPERTY(int selectedTab READ selectedTab WRITE selectTab NOTIFY selectedTabChanged)
    Q_PROPERTY(kavex::LinkedDevicesState *devices READ devices CONSTANT)
    Q_PROPERTY(bool isClearConfirmOpen READ isClearConfirmOpen NOTIFY clearConfirmChanged)
    Q_PROPERTY(bool signingOut READ signingOut NOTIFY signOutChanged)
    Q_PROPERTY(QString signOutError READ signOutError NOTIFY signOutChanged)

public:
    enum Tab { WatchlistTab = 0, HistoryTab = 1, DevicesTab = 2, ProfilesTab = 3 };
    Q_ENUM(Tab)

    static constexpr int kMaxProfiles = 5;

    explicit ProfileScreenState(QObject *parent = nullptr);
    ~ProfileScreenState() override;

    /// Opens pages; by default on the page stack of this object's engine. Tests stand in for it.
    void setPageOpener(std::unique_ptr<PageOpener> opener);

    bool isLoading() const { return m_isLoading; }
    bool isSignedIn() const { return m_user.has_value(); }
    std::optional<UserProfile> user() const { return m_user; }
    QVariant userVariant() const;
    QVariant activeProfileVariant() const;
    QString activeProfileId() const;
    QList<AccountProfile> profiles() const { return m_profiles; }
    QVariantList profilesVariant() const;
    QList<MediaItem> watchlist() const { return m_watchlist; }
    QVariantList watchlistVariant() const;
    QList<WatchHistoryItem> history() const { return m_history; }
    QVariantList historyVariant() const;
    int selectedTab() const { return m_selectedTab; }
    LinkedDevicesState *devices() { return &m_devices; }
    const LinkedDevicesState *devices() const { return &m_devices; }
    bool isClearConfirmOpen() const { return m_clearConfirmOpen; }
    bool signingOut() const { return m_signingOut; }
    QString signOutError() const { return m_signOutError; }

    /// How long ago `when` was, as the history rows say it ("Hace 5 min", "Ayer", "3/7/2025").
    static QString _formatTimeAgo(const QDateTime &when, const QDateTime &now);
    /// A history row's grey line: whole percent watched, "% completado • " and how long ago.
    static QString historyDetailLine(const WatchHistoryItem &entry, const QDateTime &now);
    Q_INVOKABLE QString historyDetail(const QVariant &entry) const;

    /// Opening: `_loadAllData` (not awaited).
    Q_INVOKABLE void open();
    /// The page went away.
    Q_INVOKABLE void close();
    /// A tab button; "Perfiles" (3) only exists signed in, but stays selected after a sign-out.
    Q_INVOKABLE void selectTab(int tab);
    /// "Iniciar Sesión" of the guest's card or of the devices tab.
    Q_INVOKABLE void openLogin() { _openLogin(); }
    /// "Cerrar Sesión".
    Q_INVOKABLE void logout() { _logout(); }
    /// "Cambiar" and "Administrar".
    Q_INVOKABLE void openProfilePicker() { _openProfilePicker(); }
    /// A title of "Mi Lista" (a `MediaItem`).
    Q_INVOKABLE void openDetail(const QVariant &item);
    /// A history row's play button (a `WatchHistoryItem`).
    Q_INVOKABLE void resumeFromHistory(const QVariant &entry);
    /// A "Mi Lista" cell's cross (a `MediaItem`).
    Q_INVOKABLE void removeFromWatchlist(const QVariant &item);
    /// "Quitar del historial" (a `WatchHistoryItem`).
    Q_INVOKABLE void removeFromHistory(const QVariant &entry);
    /// "Activar" of the profiles tab (an `AccountProfile`).
    Q_INVOKABLE void activateProfile(const QVariant &profile);
    /// "Borrar historial" asks first; "Cancelar" and "Borrar" answer.
    Q_INVOKABLE void askToClearHistory() { _confirmClearHistory(); }
    Q_INVOKABLE void cancelClearHistory();
    Q_INVOKABLE void confirmClearHistory();
    Q_INVOKABLE void dismissSignOutError();

    QCoro::Task<void> _loadAllData();
    QCoro::Task<void> _refreshLists();
    QCoro::Task<void> _openLogin();
    QCoro::Task<void> _logout();
    QCoro::Task<void> _openProfilePicker();
    QCoro::Task<void> _openDetail(MediaItem item);
    QCoro::Task<void> _resumeFromHistory(WatchHistoryItem entry);
    QCoro::Task<void> _activateProfile(AccountProfile profile);
    QCoro::Task<void> _removeFromWatchlist(QString id);
    QCoro::Task<void> _removeFromHistory(QString rawUrl);
    void _confirmClearHistory();
    QCoro::Task<void> _clearHistory();

signals:
    void isLoadingChanged();
    void userChanged();
    void activeProfileChanged();
    void profilesChanged();
    void watchlistChanged();
    void historyChanged();
    void selectedTabChanged();
    void clearConfirmChanged();
    void signOutChanged();

private:
    bool _stillOpen() const { return !m_closed; }
    void _setUser(std::optional<UserProfile> user);
    void _setProfiles(QList<AccountProfile> profiles);
    void _setLists(QList<MediaItem> watchlist, QList<WatchHistoryItem> history);
    /// Reads the active profile's stored lists; no request.
    QCoro::Task<void> _readStoredLists();
    QCoro::Task<void> _syncLists();
    /// Awaits a change to a stored list, then shows the lists as they now are.
    QCoro::Task<void> _refreshAfter(QCoro::Task<void> change);
    /// After a page that can sign in by itself: a guest's header follows a sign-in made there.
    QCoro::Task<void> _catchUpWithSignIn();

    bool m_isLoading = true;
    std::optional<UserProfile> m_user;
    QList<AccountProfile> m_profiles;
    QList<MediaItem> m_watchlist;
    QList<WatchHistoryItem> m_history;
    int m_selectedTab = WatchlistTab;
    LinkedDevicesState m_devices;
    bool m_clearConfirmOpen = false;
    bool m_signingOut = false;
    QString m_signOutError;

    bool m_opened = false;
    bool m_closed = false;
    std::unique_ptr<PageOpener> m_pages;
};

} // namespace kavex
