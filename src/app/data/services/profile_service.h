#pragma once

#include "core/result/api_outcome.h"
#include "data/models/account_profile.h"
#include "data/services/active_profile_notifier.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace kavex {

class ApiService;
class Preferences;

/// The signed-in account's viewer profiles and which one is active.
///
/// A process-wide singleton, created on first use and never destroyed; the host calls
/// `configure` once at start (tests give it memory preferences and a service client pointed at
/// a local server). Everything runs on the UI thread. The active profile's id is remembered in
/// the preferences under "kavex_active_profile_id": written by `setActiveProfile` only, never
/// removed, read by `loadProfiles` only.
///
/// QML reads the active profile through the properties; screens' C++ state objects call the
/// rest and listen to `activeProfileNotifier()`.
class ProfileService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariant activeProfile READ activeProfileVariant NOTIFY activeProfileChanged)
    Q_PROPERTY(QString activeProfileId READ activeProfileIdText NOTIFY activeProfileChanged)
    Q_PROPERTY(bool isKidsActive READ isKidsActive NOTIFY activeProfileChanged)

public:
    static constexpr auto kActiveProfileKey = "kavex_active_profile_id";

    static ProfileService &instance();
    static ProfileService *create(QQmlEngine *, QJSEngine *);

    /// Also forgets the profiles and the active profile (tests start over with it).
    void configure(Preferences *preferences, ApiService *api);

    /// Replaces the held profiles with the service's answer, whatever it is, then makes the
    /// remembered profile active (or the first one). An empty answer leaves the active profile
    /// as it was; when the service could not be reached the held profiles stay too. Gives a copy of
    /// the held profiles; later changes are read with `profiles()`.
    QCoro::Task<QList<AccountProfile>> loadProfiles();

    /// Makes `profile` active and remembers its id. Passing the active profile again (a copy
    /// taken from `profiles()` or `activeProfile()`) is no change and notifies no one.
    void setActiveProfile(const AccountProfile &profile);

    /// The new profile appended to the held ones (the active profile stays); nothing when no one
    /// is signed in; the service's refusal passes through untouched.
    QCoro::Task<ApiOutcome<AccountProfile>> createProfile(QString avatarId, bool isKids,
                                                          QString name);
    /// The changed profile replaces the held one with its id; when it is the active one, the
    /// listeners hear of the new object.
    QCoro::Task<ApiOutcome<AccountProfile>> updateProfile(QString profileId, QString avatarId,
                                                          bool isKids, QString name);
    /// `value` true once deleted; false when no one is signed in or the service did not
    /// confirm. Deleting the active profile activates the first remaining one, or none.
    QCoro::Task<ApiOutcome<bool>> deleteProfile(QString profileId);

    /// Sign-out: no profiles and no active profile; the remembered id stays.
    void clear();

    QList<AccountProfile> profiles() const;
    std::optional<AccountProfile> activeProfile() const { return m_notifier.value(); }
    std::optional<QString> activeProfileId() const;
    bool isKidsActive() const;
    ActiveProfileNotifier &activeProfileNotifier() { return m_notifier; }

    QVariant activeProfileVariant() const;
    QString activeProfileIdText() const { return activeProfileId().value_or(QString()); }

signals:
    /// Mirrors `activeProfileNotifier().changed` for QML bindings.
    void activeProfileChanged();

private:
    ProfileService();

    /// The held object with this profile's id and values, so that choosing it again is no change.
    ProfileRef _heldRef(const AccountProfile &profile) const;
    void _activate(ProfileRef profile);

    Preferences *m_preferences = nullptr;
    ApiService *m_api = nullptr;
    QList<ProfileRef> m_profiles; // in the service's order
    ActiveProfileNotifier m_notifier;
};

} // namespace kavex
