// After a sign-in, from whichever page opened the sign-in page, the account's viewer profile is
// chosen and its history and watchlist synced before the opener goes on; what is saved next goes
// under the profile and reaches the service.
#include "data/services/profile_service.h"
#include "data/services/watch_history_service.h"
#include "data/services/watchlist_service.h"
#include "presentation/navigation/app_pages.h"
#include "presentation/navigation/page_opener.h"
#include "stand_in_pages.h"
#include "store_test_fixture.h"

#include <QTest>
#include <QUrl>

using namespace kavex;
using namespace kavex::test;

namespace {

const QString kStoredKey = QString::fromLatin1(ProfileService::kActiveProfileKey);

/// The account's profiles p1 "Lucía" and p2 "Niños"; p2's history and watchlist on the service.
ScriptedHttpServer::Responder account() {
    return [](const RecordedRequest &request) -> std::optional<ScriptedResponse> {
        const QString path = QUrl(QString::fromUtf8(request.target)).path();
        if (path == "/api/user/profiles")
            return ScriptedResponse::json(200, R"({"profiles": [{"id": "p1", "name": "Lucía"},
                                      {"id": "p2", "name": "Niños", "is_kids": true}]})");
        if (path == "/api/user/profiles/p2/history")
            return ScriptedResponse::json(
                200,
                R"({"history": [{"mediaId": "m07", "title": "Robots", "rawUrl": "kavex:stream/m07/1",
                                      "positionMillis": 61000, "durationMillis": 600000}]})");
        if (path == "/api/user/profiles/p2/watchlist")
            return ScriptedResponse::json(200,
                                          R"({"watchlist": [{"id": "s11", "title": "Nubes"}]})");
        return std::nullopt;
    };
}

int requestsTo(const ScriptedHttpServer &server, const QString &path) {
    int count = 0;
    for (const RecordedRequest &request : server.requests())
        count += QUrl(QString::fromUtf8(request.target)).path() == path;
    return count;
}

} // namespace

class TestSignInSession : public QObject {
    Q_OBJECT

private slots:
    void signInChoosesAndSyncsTheProfileBeforeGoingOn() {
        StoreTestFixture f;
        QCoro::waitFor(ApiService::instance().clearToken());
        f.api.server.setResponder(account());
        f.preferences.writeText(kStoredKey, QStringLiteral("p2")); // remembered from before
        StandInPages page;

        const std::optional<UserProfile> user = QCoro::waitFor(pages::openSignIn(page));

        QVERIFY(user);
        QCOMPARE(page.opened, QStringList{QString::fromLatin1(pages::kSignIn)});
        // All of it happened before the opener was given the account.
        QCOMPARE(ProfileService::instance().activeProfileIdText(), QStringLiteral("p2"));
        QVERIFY(ProfileService::instance().isKidsActive());
        QCOMPARE(requestsTo(f.api.server, "/api/user/profiles"), 1);
        QCOMPARE(f.storedArray("kavex_watch_history_v1_p2").size(), 1);
        QCOMPARE(f.storedArray("kavex_watchlist_v1_p2").size(), 1);

        // What is saved now is filed under the profile and mirrored to the service.
        WatchHistoryItem entry;
        entry.mediaId = QStringLiteral("m13");
        entry.title = QStringLiteral("Viaje");
        entry.rawUrl = QStringLiteral("kavex:stream/m13/1");
        entry.positionMillis = 5000;
        entry.durationMillis = 600000;
        QCoro::waitFor(WatchHistoryService::instance().saveProgress(entry));
        QCOMPARE(f.storedArray("kavex_watch_history_v1_p2").size(), 2);
        QVERIFY(f.storedArray("kavex_watch_history_v1").isEmpty());
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (const RecordedRequest &request : f.api.server.requests())
                    if (request.method == "POST" &&
                        request.target == "/api/user/profiles/p2/history")
                        return true;
                return false;
            },
            3000));
    }

    void closedWithoutSignInAsksNothing() {
        StoreTestFixture f;
        QCoro::waitFor(ApiService::instance().clearToken());
        f.api.server.setResponder(account());
        StandInPages page;
        page.signsIn = false;

        QVERIFY(!QCoro::waitFor(pages::openSignIn(page)));
        QVERIFY(f.settleAt(0));
        QVERIFY(!ProfileService::instance().activeProfileId());
    }
};

QTEST_GUILESS_MAIN(TestSignInSession)
#include "tst_sign_in_session.moc"
