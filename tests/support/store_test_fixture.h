#pragma once

#include "api_test_fixture.h"
#include "data/models/account_profile.h"
#include "platform/preferences.h"

#include <QJsonArray>

namespace kavex::test {

/// The profile, history and watchlist stores over memory preferences, with the service client
/// signed in against a fresh scripted server. Starts with no active profile.
struct StoreTestFixture {
    StoreTestFixture();
    /// Requests still under way end while the preferences the stores write to still exist.
    ~StoreTestFixture();

    /// Makes a profile with this id active (and remembers it, as the profile picker does).
    void activate(const QString &profileId, bool isKids = false);

    /// The JSON array stored under `key`; an empty array when nothing readable is there.
    QJsonArray storedArray(const QString &key) const;
    void store(const QString &key, const QByteArray &text);

    /// Waits until the server has seen `count` requests, then lets a moment pass so that an
    /// extra one would show up too.
    bool settleAt(int count);

    ApiTestFixture api;
    MemoryPreferences preferences;
};

AccountProfile profileWithId(const QString &id, bool isKids = false);

} // namespace kavex::test
