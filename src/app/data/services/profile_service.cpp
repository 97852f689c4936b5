/*
 * Holds the account's profiles as shared immutable objects and publishes the active one through
 * the notifier, whose signal is forwarded to QML. Calls to the service are awaited first, and the
 * held list changes only once they have answered. Choosing a profile ends in one step that sets
 * the notifier and stores the id, whether the choice comes from a load, a caller or a deletion.
 * Clearing empties the list and the notifier but not the stored id, so a later load can pick that
 * profile again.
 */
#include "data/services/profile_service.h"

#include "data/services/api_service.h"
#include "platform/preferences.h"

#include <QJSEngine>

namespace kavex {

ProfileService::ProfileService()
    : m_api(&ApiService::instance()) {
    connect(&m_notifier, &ActiveProfileNotifier::changed, this,
            &ProfileService::activeProfileChanged);
}

ProfileService &ProfileService::instance() {
    // Never destroyed: screens and stores may still hold it while the process winds down.
    static ProfileService *service = new ProfileService();
    return *service;
}

ProfileService *ProfileService::create(QQmlEngine *, QJSEngine *) {
    // The QML engine would otherwise own the object this function returns and delete the
    // process-wide instance along with itself.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void ProfileService::configure(Preferences *preferences, ApiService *api) {
    m_preferences = preferences;
    m_api = api ? api : &ApiService::instance();
    m_profiles.clear();
    m_notifier.setValue(nullptr);
}

QCoro::Task<QList<AccountProfile>> ProfileService::loadProfiles() {
    // Taken before the request starts, so that a failure during it counts as later than the mark.
    const quint64 failureMark = m_api->reachability().failureMark();
    QCoro::Task<QList<AccountProfile>> request = m_api->getProfiles();
    const QList<AccountProfile> answer = co_await request;
    // No answer at all is not an account without profiles: the held ones stay.
    if (answer.isEmpty() && m_api->reachability().unreachableSince(failureMark))
        co_return profiles();
    // Fresh objects on every load, so the listeners hear of the reload even when nothing in
    // the active profile changed.
    QList<ProfileRef> fresh;
    fresh.reserve(answer.size());
    for (const AccountProfile &profile : answer)
        fresh.append(std::make_shared<const AccountProfile>(profile));
    // An empty answer that passed the check above empties the list too; the active profile stays
    // because the activation below is skipped.
    m_profiles = std::move(fresh);

    if (!m_profiles.isEmpty()) {
        const std::optional<QString> storedId =
            m_preferences ? m_preferences->readText(QString::fromLatin1(kActiveProfileKey))
                          : std::nullopt;
        // With A and B held, a stored id of B picks B; a missing or unknown id falls back to A,
        // whose id is then stored in its place.
        ProfileRef chosen = m_profiles.first();
        if (storedId) {
            for (const ProfileRef &profile : std::as_const(m_profiles)) {
                if (profile->id == *storedId) {
                    chosen = profile;
                    break;
                }
            }
        }
        _activate(std::move(chosen));
    }
    co_return profiles();
}

void ProfileService::setActiveProfile(const AccountProfile &profile) {
    _activate(_heldRef(profile));
}

QCoro::Task<ApiOutcome<AccountProfile>> ProfileService::createProfile(QString avatarId, bool isKids,
                                                                      QString name) {
    QCoro::Task<ApiOutcome<AccountProfile>> request =
        m_api->createProfile(std::move(avatarId), isKids, std::move(name));
    ApiOutcome<AccountProfile> outcome = co_await request;
    if (outcome.value)
        m_profiles.append(std::make_shared<const AccountProfile>(*outcome.value));
    co_return outcome;
}

QCoro::Task<ApiOutcome<AccountProfile>>
ProfileService::updateProfile(QString profileId, QString avatarId, bool isKids, QString name) {
    // The id is copied, not moved, because it is compared with the held profiles after the wait.
    QCoro::Task<ApiOutcome<AccountProfile>> request =
        m_api->updateProfile(profileId, std::move(avatarId), isKids, std::move(name));
    ApiOutcome<AccountProfile> outcome = co_await request;
    if (!outcome.value)
        co_return outcome;

    const auto changed = std::make_shared<const AccountProfile>(*outcome.value);
    for (ProfileRef &held : m_profiles) {
        if (held->id == profileId) {
            held = changed;
            break;
        }
    }
    // The remembered id is the same, so only the listeners need to hear of it.
    if (activeProfileId() == profileId)
        m_notifier.setValue(changed);
    co_return outcome;
}

QCoro::Task<ApiOutcome<bool>> ProfileService::deleteProfile(QString profileId) {
    QCoro::Task<ApiOutcome<bool>> request = m_api->deleteProfile(profileId);
    const ApiOutcome<bool> outcome = co_await request;
    if (outcome.failed())
        co_return outcome;
    // An unconfirmed deletion is reported as false and leaves the list and the active profile
    // untouched.
    if (!outcome.value.value_or(false))
        co_return ApiOutcome<bool>::success(false);

    m_profiles.removeIf([&](const ProfileRef &held) { return held->id == profileId; });
    // The notifier still holds the deleted profile here while the list no longer does, so the
    // first entry is a remaining one.
    if (activeProfileId() == profileId) {
        if (!m_profiles.isEmpty())
            _activate(m_profiles.first());
        else
            m_notifier.setValue(nullptr); // the remembered id stays for a later sign-in
    }
    co_return ApiOutcome<bool>::success(true);
}

void ProfileService::clear() {
    m_profiles.clear();
    m_notifier.setValue(nullptr);
}

QList<AccountProfile> ProfileService::profiles() const {
    QList<AccountProfile> copies;
    copies.reserve(m_profiles.size());
    for (const ProfileRef &profile : m_profiles)
        copies.append(*profile);
    return copies;
}

std::optional<QString> ProfileService::activeProfileId() const {
    const ProfileRef &active = m_notifier.ref();
    return active ? std::optional<QString>(active->id) : std::nullopt;
}

bool ProfileService::isKidsActive() const {
    const ProfileRef &active = m_notifier.ref();
    return active && active->isKids;
}

QVariant ProfileService::activeProfileVariant() const {
    const ProfileRef &active = m_notifier.ref();
    return active ? QVariant::fromValue(*active) : QVariant();
}

ProfileRef ProfileService::_heldRef(const AccountProfile &profile) const {
    // Callers only hold copies; a copy equal to a held profile stands for that object.
    const ProfileRef &active = m_notifier.ref();
    // Checked apart from the list, since the active profile may no longer be in it, for example
    // after a load that answered with no profiles.
    if (active && *active == profile)
        return active;
    for (const ProfileRef &held : m_profiles) {
        if (*held == profile)
            return held;
    }
    // Values that match nothing held, such as a copy outdated by an update, become a new object
    // outside the list.
    return std::make_shared<const AccountProfile>(profile);
}

void ProfileService::_activate(ProfileRef profile) {
    // Read before the move below, which leaves the pointer empty; the profile must not be null.
    const QString id = profile->id;
    m_notifier.setValue(std::move(profile));
    if (m_preferences)
        m_preferences->writeText(QString::fromLatin1(kActiveProfileKey), id);
}

} // namespace kavex
