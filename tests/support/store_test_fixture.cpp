/*
 * Connects the shared store services to one fixture's own preferences and service client, then
 * gives tests short ways to seed, read and wait on them.
 */
#include "store_test_fixture.h"

#include "data/services/profile_service.h"
#include "data/services/recommendation_service.h"
#include "data/services/watch_history_service.h"
#include "data/services/watchlist_service.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QTest>

namespace kavex::test {

StoreTestFixture::StoreTestFixture() {
    api.signIn();
    // The services are reached through instance() and given pointers to this fixture's members, so
    // each new fixture has to configure them again.
    ProfileService &profiles = ProfileService::instance();
    profiles.configure(&preferences, &api.api());
    WatchHistoryService::instance().configure(&preferences, &api.api(), &profiles);
    WatchlistService::instance().configure(&preferences, &api.api(), &profiles);
    RecommendationService::instance().configure(&WatchlistService::instance(),
                                                &WatchHistoryService::instance(), &profiles);
}

StoreTestFixture::~StoreTestFixture() {
    // The destructor body runs before any member goes. Members are then destroyed in reverse
    // order, preferences ahead of api, so waiting for api's own destructor would be too late.
    api.endRequests();
}

void StoreTestFixture::activate(const QString &profileId, bool isKids) {
    ProfileService::instance().setActiveProfile(profileWithId(profileId, isKids));
}

QJsonArray StoreTestFixture::storedArray(const QString &key) const {
    return QJsonDocument::fromJson(preferences.readText(key).value_or(QString()).toUtf8()).array();
}

void StoreTestFixture::store(const QString &key, const QByteArray &text) {
    preferences.writeText(key, QString::fromUtf8(text));
}

bool StoreTestFixture::settleAt(int count) {
    QDeadlineTimer deadline(5000);
    while (api.server.requests().size() < count && !deadline.hasExpired())
        QTest::qWait(10);
    // With a count of 2, a third request arriving within these 100 ms makes the size 3 and the
    // result false.
    QTest::qWait(100);
    return api.server.requests().size() == count;
}

AccountProfile profileWithId(const QString &id, bool isKids) {
    AccountProfile profile;
    profile.id = id;
    profile.name = QStringLiteral("Perfil ") + id;
    profile.isKids = isKids;
    profile.createdAt = QDateTime(QDate(2025, 1, 1), QTime(10, 0));
    return profile;
}

} // namespace kavex::test
