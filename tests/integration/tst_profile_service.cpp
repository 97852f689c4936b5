// The active viewer profile: which one loading picks, what the listeners hear, and how the
// changes keep the held list and the remembered id.

#include "data/services/profile_service.h"
#include "store_test_fixture.h"

#include <QTest>

using namespace kavex;
using namespace kavex::test;

namespace {

// Taken from the service's own constant, so the cases read and write the very entry that the
// service uses.
const QString kStoredKey = QString::fromLatin1(ProfileService::kActiveProfileKey);

// The order carries meaning: p1 is the fallback when no remembered id matches, and p2 at index 1
// is the kids profile.
const QByteArray kThreeProfiles = R"({"profiles": [
    {"id": "p1", "name": "Ana"},
    {"id": "p2", "name": "Luis", "is_kids": true},
    {"id": "p3", "name": "Eva"}]})";

/// Records the active profile's id (or "-") each time the listeners are told.
struct Announcements {
    // Hears changes from its construction on, so cases create it after their setup to leave the
    // setup's own notices out. The connection is tied to the context member and ends with it,
    // which matters because the service outlives each case.
    explicit Announcements(ProfileService &service) {
        QObject::connect(&service.activeProfileNotifier(), &ActiveProfileNotifier::changed,
                         &context, [this, &service] {
                             ids.append(service.activeProfileId().value_or(QStringLiteral("-")));
                         });
    }
    QObject context;
    QStringList ids;
};

QStringList idsOf(const QList<AccountProfile> &profiles) {
    QStringList ids;
    for (const AccountProfile &profile : profiles)
        ids.append(profile.id);
    return ids;
}

} // namespace

class TestProfileService : public QObject {
    Q_OBJECT

private slots:
    void loadChoosesTheRememberedProfile_data() {
        QTest::addColumn<QString>("stored"); // "" for nothing stored
        QTest::addColumn<QString>("active");
        QTest::addRow("nothing stored") << ""
                                        << "p1";
        QTest::addRow("stored id of the third") << "p3"
                                                << "p3";
        // "p9" is not in the list, so loading falls back to the first profile and also replaces
        // the remembered id with "p1".
        QTest::addRow("stored id deleted elsewhere") << "p9"
                                                     << "p1";
    }

    void loadChoosesTheRememberedProfile() {
        QFETCH(QString, stored);
        QFETCH(QString, active);
        StoreTestFixture f;
        if (!stored.isEmpty())
            f.preferences.writeText(kStoredKey, stored);
        ProfileService &service = ProfileService::instance();
        Announcements heard(service);
        // Answers are queued ahead of the call that uses them; a case needs one for each request
        // it causes, in the same order.
        f.api.server.enqueue(200, kThreeProfiles);

        const QList<AccountProfile> loaded = await(service.loadProfiles());

        QCOMPARE(idsOf(loaded), (QStringList{"p1", "p2", "p3"}));
        QCOMPARE(service.activeProfileIdText(), active);
        // One entry exactly: choosing the profile during a load is announced once, not once for
        // the list and again for the choice.
        QCOMPARE(heard.ids, QStringList{active});
        QCOMPARE(f.preferences.readText(kStoredKey).value_or(QString()), active);
    }

    void failedLoadKeepsTheActiveProfile() {
        StoreTestFixture f;
        ProfileService &service = ProfileService::instance();
        f.api.server.enqueue(200, kThreeProfiles);
        await(service.loadProfiles());
        service.setActiveProfile(service.profiles().at(1));
        Announcements heard(service);

        f.api.server.enqueue(500, R"({"error": "caído"})");
        // A failed load returns an empty list and empties the held one, yet the active profile
        // survives, so the kids flag does not drop because of a server error.
        QVERIFY(await(service.loadProfiles()).isEmpty());

        QVERIFY(service.profiles().isEmpty());
        QCOMPARE(service.activeProfile()->name, QStringLiteral("Luis"));
        QVERIFY(service.isKidsActive());
        QVERIFY(heard.ids.isEmpty());
    }

    void kidsFlagFollowsTheActiveProfile() {
        StoreTestFixture f;
        ProfileService &service = ProfileService::instance();
        // The case before this one leaves a kids profile active on the shared service, and this
        // class has no init(). These two checks therefore also show that the fixture begins each
        // case without a profile.
        QVERIFY(!service.isKidsActive());
        QVERIFY(!service.activeProfileId());
        f.activate(QStringLiteral("k"), true);
        QVERIFY(service.isKidsActive());
        f.activate(QStringLiteral("a"), false);
        QVERIFY(!service.isKidsActive());
    }

    void freshObjectsNotifyTheSameOneDoesNot() {
        StoreTestFixture f;
        ProfileService &service = ProfileService::instance();
        QStringList order;
        // Serve as contexts for the two connections, which end when these objects go out of scope,
        // so the lambdas do not outlive the list they write to.
        QObject first, second;
        connect(&service.activeProfileNotifier(), &ActiveProfileNotifier::changed, &first,
                [&] { order.append(QStringLiteral("first")); });
        connect(&service.activeProfileNotifier(), &ActiveProfileNotifier::changed, &second,
                [&] { order.append(QStringLiteral("second")); });
        f.api.server.enqueue(200, kThreeProfiles);
        f.api.server.enqueue(200, kThreeProfiles);

        await(service.loadProfiles());
        // Two entries stand for one notice heard by both listeners, in the order in which they
        // connected.
        QCOMPARE(order, (QStringList{"first", "second"}));

        // Choosing the active profile again, from the copies screens hold, is no change.
        service.setActiveProfile(*service.activeProfile());
        service.setActiveProfile(service.profiles().first());
        QCOMPARE(order.size(), 2);

        // A reload brings fresh objects: the listeners hear of it though nothing changed.
        await(service.loadProfiles());
        // One more round for the two listeners, although the reload brought the same ids and
        // names.
        QCOMPARE(order.size(), 4);
    }

    void createAppendsWithoutChangingTheActiveProfile() {
        StoreTestFixture f;
        ProfileService &service = ProfileService::instance();
        f.api.server.enqueue(200, kThreeProfiles);
        await(service.loadProfiles());
        Announcements heard(service);

        f.api.server.enqueue(200, R"({"profile": {"id": "p4", "name": "Sol"}})");
        const ApiOutcome<AccountProfile> created =
            await(service.createProfile(QStringLiteral("ra_solar"), false, QStringLiteral("Sol")));
        QCOMPARE(created.value->id, QStringLiteral("p4"));
        // The new profile is added at the end from the service's answer, without loading the list
        // again.
        QCOMPARE(idsOf(service.profiles()), (QStringList{"p1", "p2", "p3", "p4"}));
        QCOMPARE(service.activeProfileIdText(), QStringLiteral("p1"));

        // The status is 200 here, so it is the error text in the body that makes this a refusal,
        // and it reaches the caller unchanged.
        f.api.server.enqueue(200, R"({"error": "Máximo de perfiles"})");
        const ApiOutcome<AccountProfile> refused =
            await(service.createProfile(QStringLiteral("ra_solar"), false, QStringLiteral("Otro")));
        QCOMPARE(refused.error.value_or(QString()), QStringLiteral("Máximo de perfiles"));
        QCOMPARE(service.profiles().size(), 4);
        QVERIFY(heard.ids.isEmpty());
    }

    void updateReplacesTheProfileAndTellsListenersWhenActive() {
        StoreTestFixture f;
        ProfileService &service = ProfileService::instance();
        f.api.server.enqueue(200, kThreeProfiles);
        await(service.loadProfiles());
        Announcements heard(service);

        f.api.server.enqueue(200, R"({"profile": {"id": "p3", "name": "Eva María"}})");
        await(service.updateProfile(QStringLiteral("p3"), QStringLiteral("horus_gold"), false,
                                    QStringLiteral("Eva María")));
        QCOMPARE(service.profiles().at(2).name, QStringLiteral("Eva María"));
        // p3 is not the active profile, so its new name replaces the old one in the list without a
        // notice.
        QVERIFY(heard.ids.isEmpty());

        f.api.server.enqueue(200, R"({"profile": {"id": "p1", "name": "Ana Belén"}})");
        await(service.updateProfile(QStringLiteral("p1"), QStringLiteral("horus_gold"), false,
                                    QStringLiteral("Ana Belén")));
        // The id is the same as before; the notice is due because the active profile's content
        // changed. Both the active profile and its entry in the list must carry the new name.
        QCOMPARE(heard.ids, QStringList{"p1"});
        QCOMPARE(service.activeProfile()->name, QStringLiteral("Ana Belén"));
        QCOMPARE(service.profiles().at(0).name, QStringLiteral("Ana Belén"));
    }

    void deletingTheActiveProfileMovesToTheFirstRemaining() {
        StoreTestFixture f;
        ProfileService &service = ProfileService::instance();
        f.api.server.enqueue(200, R"({"profiles": [{"id": "p1"}, {"id": "p2"}]})");
        await(service.loadProfiles());

        // The two deletions are confirmed in different forms, "success" here and "deleted" below,
        // and both have to count as done.
        f.api.server.enqueue(200, R"({"success": true})");
        QCOMPARE(await(service.deleteProfile(QStringLiteral("p1"))).value.value_or(false), true);
        QCOMPARE(service.activeProfileIdText(), QStringLiteral("p2"));
        QCOMPARE(f.preferences.readText(kStoredKey).value_or(QString()), QStringLiteral("p2"));

        f.api.server.enqueue(200, R"({"deleted": true})");
        QCOMPARE(await(service.deleteProfile(QStringLiteral("p2"))).value.value_or(false), true);
        QVERIFY(!service.activeProfile());
        QVERIFY(service.profiles().isEmpty());
        // With no profile left to move to, the remembered id stays at p2 even though that profile
        // is gone. A later load that does not find it takes the first profile, as the "p9" row
        // shows.
        QCOMPARE(f.preferences.readText(kStoredKey).value_or(QString()), QStringLiteral("p2"));
    }

    void refusedDeleteChangesNothing() {
        StoreTestFixture f;
        ProfileService &service = ProfileService::instance();
        f.api.server.enqueue(200, kThreeProfiles);
        await(service.loadProfiles());

        f.api.server.enqueue(200, R"({"success": false})");
        const ApiOutcome<bool> refused = await(service.deleteProfile(QStringLiteral("p1")));
        // The answer carries no error text of its own, so the service's general message is
        // expected. The list and the active profile stay untouched, with no move to another one.
        QCOMPARE(refused.error.value_or(QString()), QStringLiteral("Error al eliminar perfil"));
        QCOMPARE(service.profiles().size(), 3);
        QCOMPARE(service.activeProfileIdText(), QStringLiteral("p1"));
    }

    void signedOutChangesSendNothing() {
        StoreTestFixture f;
        QCoro::waitFor(f.api.tokens.clearToken());
        ProfileService &service = ProfileService::instance();
        const ApiOutcome<AccountProfile> created =
            await(service.createProfile(QStringLiteral("ra_solar"), false, QStringLiteral("X")));
        // Signed out is a third outcome beside success and failure: there is neither a value nor
        // an error, so a caller must not take a missing error for success.
        QVERIFY(!created.value && !created.failed());
        QCOMPARE(await(service.deleteProfile(QStringLiteral("p1"))).value.value_or(false), false);
        QVERIFY(f.api.server.requests().isEmpty());
    }

    void clearForgetsProfilesButKeepsTheRememberedId() {
        StoreTestFixture f;
        ProfileService &service = ProfileService::instance();
        f.api.server.enqueue(200, kThreeProfiles);
        f.preferences.writeText(kStoredKey, QStringLiteral("p2"));
        await(service.loadProfiles());
        Announcements heard(service);

        service.clear();
        QVERIFY(!service.activeProfileId());
        QVERIFY(service.profiles().isEmpty());
        // Clearing is announced once, and listeners who then ask for the active id find none.
        QCOMPARE(heard.ids, QStringList{"-"});
        QCOMPARE(f.preferences.readText(kStoredKey).value_or(QString()), QStringLiteral("p2"));

        f.api.server.enqueue(200, kThreeProfiles);
        await(service.loadProfiles());
        // The remembered id outlived clear(), so the next load returns to p2 instead of falling
        // back to p1.
        QCOMPARE(service.activeProfileIdText(), QStringLiteral("p2"));
    }
};

QTEST_GUILESS_MAIN(TestProfileService)
#include "tst_profile_service.moc"
