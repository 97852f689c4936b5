#pragma once

#include "data/models/account_profile.h"
#include "data/models/media_item.h"
#include "data/models/user_profile.h"
#include "data/models/watch_history_item.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace kavex {

class PageOpener;

/// The player page's inputs, as properties of the page.
struct PlayerPageInputs {
    QString title;
    QString subtitle;
    QString streamUrl;
    QString imageUrl;
    QString mediaId;
    QString mediaType;
    QString nextEpisodeTitle;
    qint64 startPositionMs = 0;
    QStringList genres;

    /// Resuming a history entry: its episode title as subtitle, its banner (else its poster).
    static PlayerPageInputs fromHistory(const WatchHistoryItem &entry);
    QVariantMap toProperties() const;

    friend bool operator==(const PlayerPageInputs &, const PlayerPageInputs &) = default;
};

/// One function per page the browsing screens open; each resumes when that page closes, with
/// false (or nullopt) at once when the page could not be opened. The opener must outlive the
/// call only until the page is shown.
namespace pages {

inline constexpr auto kSearch = "screens/search/SearchScreen.qml";
inline constexpr auto kSignIn = "screens/auth/LoginScreen.qml";
inline constexpr auto kDetail = "screens/detail/DetailScreen.qml";
inline constexpr auto kPlayer = "screens/player/PlayerScreen.qml";
inline constexpr auto kAccount = "screens/account/ProfileScreen.qml";
inline constexpr auto kProfilePicker = "screens/profile/ProfilePickerScreen.qml";

QCoro::Task<bool> openSearch(PageOpener &opener);
/// The signed-in account, or nullopt when the page closed without one. After a sign-in it
/// resumes only once the account's viewer profile is active and synced.
QCoro::Task<std::optional<UserProfile>> openSignIn(PageOpener &opener);
QCoro::Task<bool> openDetail(PageOpener &opener, MediaItem item);
QCoro::Task<bool> openPlayer(PageOpener &opener, PlayerPageInputs inputs);
QCoro::Task<bool> openAccount(PageOpener &opener);
/// Whether the profile picker opened, and the viewer profile chosen there (none when it closed
/// without a choice). Openers reload what they show whatever was chosen.
struct ProfilePickerClosed {
    bool opened = false;
    std::optional<AccountProfile> chosen;
};
QCoro::Task<ProfilePickerClosed> openProfilePicker(PageOpener &opener);

} // namespace pages

} // namespace kavex
