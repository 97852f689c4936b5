/*
 * Opens the app's pages by path through a PageOpener and turns the untyped value they close with
 * into a typed answer. The shared step is openPage, whose empty optional reads as "not opened" and
 * whose held value, even a null one, as "opened". Most functions reduce that to a bool, while
 * sign-in and the profile picker also extract a record with resultAs. Sign-in then waits for the
 * profile session before its caller resumes.
 */
#include "presentation/navigation/app_pages.h"

#include "data/services/profile_session.h"
#include "presentation/navigation/page_opener.h"

namespace kavex {

PlayerPageInputs PlayerPageInputs::fromHistory(const WatchHistoryItem &entry) {
    PlayerPageInputs inputs;
    inputs.title = entry.title;
    inputs.subtitle = entry.episodeTitleText();
    inputs.streamUrl = entry.rawUrl;
    // The fallback applies when the banner is absent; one that is present but empty is kept.
    inputs.imageUrl = entry.bannerUrl.value_or(entry.imageUrlText());
    inputs.mediaId = entry.mediaId;
    inputs.mediaType = entry.type;
    inputs.startPositionMs = entry.positionMillis;
    inputs.genres = entry.genres;
    return inputs;
}

// The keys are the property names the page receives its inputs under, so a rename here must be
// matched in the page.
QVariantMap PlayerPageInputs::toProperties() const {
    return {
        {QStringLiteral("title"), title},
        {QStringLiteral("subtitle"), subtitle},
        {QStringLiteral("streamUrl"), streamUrl},
        {QStringLiteral("imageUrl"), imageUrl},
        {QStringLiteral("mediaId"), mediaId},
        {QStringLiteral("mediaType"), mediaType},
        {QStringLiteral("nextEpisodeTitle"), nextEpisodeTitle},
        {QStringLiteral("startPositionMs"), startPositionMs},
        {QStringLiteral("genres"), genres},
    };
}

namespace pages {

namespace {

QCoro::Task<std::optional<QVariant>> openPage(PageOpener &opener, const char *path,
                                              QVariantMap properties = {}) {
    // The task stays in a named local of this coroutine's frame for the whole wait, and the opener
    // is not used after the call.
    QCoro::Task<std::optional<QVariant>> closed =
        opener.open(QString::fromLatin1(path), std::move(properties));
    const std::optional<QVariant> result = co_await closed;
    co_return result;
}

template<typename T>
std::optional<T> resultAs(const std::optional<QVariant> &result) {
    // Requires the exact type. Without the check, value<T>() would answer a null or foreign value
    // with a default-made record, which would look like a real user or profile.
    if (result && result->metaType() == QMetaType::fromType<T>())
        return result->value<T>();
    return std::nullopt;
}

} // namespace

QCoro::Task<bool> openSearch(PageOpener &opener) {
    QCoro::Task<std::optional<QVariant>> closed = openPage(opener, kSearch);
    const std::optional<QVariant> result = co_await closed;
    co_return result.has_value();
}

QCoro::Task<std::optional<UserProfile>> openSignIn(PageOpener &opener) {
    QCoro::Task<std::optional<QVariant>> closed = openPage(opener, kSignIn);
    const std::optional<QVariant> result = co_await closed;
    std::optional<UserProfile> user = resultAs<UserProfile>(result);
    if (user) {
        // Every sign-in, from whichever page, passes here: without a profile chosen and synced,
        // what the session saves next would go under the bare keys and never reach the service.
        QCoro::Task<void> session = startProfileSession();
        co_await session;
    }
    co_return user;
}

QCoro::Task<bool> openDetail(PageOpener &opener, MediaItem item) {
    QCoro::Task<std::optional<QVariant>> closed =
        openPage(opener, kDetail, {{QStringLiteral("item"), QVariant::fromValue(item)}});
    const std::optional<QVariant> result = co_await closed;
    co_return result.has_value();
}

QCoro::Task<bool> openPlayer(PageOpener &opener, PlayerPageInputs inputs) {
    QCoro::Task<std::optional<QVariant>> closed = openPage(opener, kPlayer, inputs.toProperties());
    const std::optional<QVariant> result = co_await closed;
    co_return result.has_value();
}

QCoro::Task<bool> openAccount(PageOpener &opener) {
    QCoro::Task<std::optional<QVariant>> closed = openPage(opener, kAccount);
    const std::optional<QVariant> result = co_await closed;
    co_return result.has_value();
}

QCoro::Task<ProfilePickerClosed> openProfilePicker(PageOpener &opener) {
    QCoro::Task<std::optional<QVariant>> closed = openPage(opener, kProfilePicker);
    const std::optional<QVariant> result = co_await closed;
    // The two fields are independent: a picker closed without a choice gives true and no profile.
    co_return ProfilePickerClosed{result.has_value(), resultAs<AccountProfile>(result)};
}

} // namespace pages

} // namespace kavex
