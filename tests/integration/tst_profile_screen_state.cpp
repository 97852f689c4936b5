// The account page's state against a scripted account: the guest's and the signed-in header,
// the lists and devices it loads, removing and clearing (kept on the device and mirrored),
// sign-out (and a token store that refuses it), switching profiles, linking a device by its code
// and signing one out remotely, and answers that arrive after the page closed.
#include "data/services/api_service.h"
#include "data/services/current_device.h"
#include "data/services/profile_service.h"
#include "data/services/watch_history_service.h"
#include "presentation/navigation/app_pages.h"
#include "presentation/navigation/page_opener.h"
#include "presentation/screens/account/profile_screen_state.h"
#include "stand_in_pages.h"
#include "store_test_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUrl>

using namespace kavex;
using namespace kavex::test;

namespace {

QByteArray compact(const QJsonObject &object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The current flag sets both the type and is_current, so the device marked as this one is a
// desktop and the rest are TVs. The last activity lies 600 seconds before the real clock, so texts
// built from it vary slightly and are checked by their start.
QJsonObject device(const QString &id, const QString &name, bool current) {
    return {{"device_id", id},
            {"device_name", name},
            {"device_type", current ? "desktop" : "tv"},
            {"last_active", QDateTime::currentSecsSinceEpoch() - 600},
            {"is_current", current}};
}

/// The account as the scripted service keeps it: two viewer profiles (p2 for kids), each with
/// its own lists, and the devices signed in. Every answer waits `delay`.
struct ScriptedAccount {
    // Changes during a case: a revoke takes an entry out and a confirmed code adds one, so the
    // next list request shows the effect as the real service would.
    QJsonArray devices = {device("d1", "Este equipo", true), device("d2", "Sala", false)};
    bool devicesFail = false;
    bool refusesRevoke = false;
    // Compared with the complete code in the request, prefix included; the four characters on
    // their own are refused.
    QString validCode = QStringLiteral("KVX-AB12");
    // Read when an answer is built, so a case can set it at any time before the request it wants
    // to slow down.
    std::chrono::milliseconds delay{0};
    QStringList removed; // paths of list entries the service was asked to forget

    // The closure holds a pointer to this struct instead of a copy. A flag that a case flips later
    // therefore counts from the next request on, and the account has to stay alive while requests
    // are being answered.
    ScriptedHttpServer::Responder responder() {
        return [this](const RecordedRequest &request) -> std::optional<ScriptedResponse> {
            // Routes are matched on the path alone, so a query string does not change which branch
            // answers.
            const QString path = QUrl(QString::fromUtf8(request.target)).path();
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            auto answer = [this](int status, const QJsonObject &json) {
                ScriptedResponse response = ScriptedResponse::json(status, compact(json));
                response.delay = delay;
                return response;
            };
            if (path == "/api/auth/check")
                return answer(200, {{"authenticated", true},
                                    {"user", QJsonObject{{"id", 7},
                                                         {"first_name", "Lucía"},
                                                         {"username", "lucia"}}}});
            if (path == "/api/user/profiles")
                return answer(
                    200, {{"profiles",
                           QJsonArray{
                               QJsonObject{{"id", "p1"}, {"name", "Lucía"}},
                               QJsonObject{{"id", "p2"}, {"name", "Niños"}, {"is_kids", true}}}}});
            // The order of the branches inside the loop matters: deletions first, then the two
            // list reads, then a catch-all for the same prefix.
            for (const QString profile : {QStringLiteral("p1"), QStringLiteral("p2")}) {
                const QString base = QStringLiteral("/api/user/profiles/") + profile;
                const QString historyPath = base + "/history";
                const QString watchlistPath = base + "/watchlist";
                if (request.method == "DELETE" && path.startsWith(base)) {
                    // Keeps the whole target, query included. The history checks search it for a
                    // part of the path, while the watchlist check needs the exact path of the
                    // entry.
                    removed.append(QString::fromUtf8(request.target));
                    return answer(200, {{"success", true}});
                }
                if (path == historyPath && request.method == "GET") {
                    QJsonArray history;
                    // A deletion at or below this profile's history path empties the history, so
                    // both ".../p1/history" and ".../p1/history/h-p1" do it. The other profile
                    // keeps its entry because the id is part of the path.
                    if (removed.filter(historyPath).isEmpty())
                        history.append(QJsonObject{{"mediaId", "h-" + profile},
                                                   {"title", "Visto " + profile},
                                                   {"rawUrl", "kavex:stream/" + profile},
                                                   {"positionMillis", 60000},
                                                   {"durationMillis", 600000}});
                    return answer(200, {{"history", history}});
                }
                if (path == watchlistPath && request.method == "GET") {
                    QJsonArray watchlist;
                    if (!removed.contains(watchlistPath + "/w-" + profile))
                        watchlist.append(
                            QJsonObject{{"id", "w-" + profile}, {"title", "Guardado " + profile}});
                    return answer(200, {{"watchlist", watchlist}});
                }
                // Accepts the remaining calls on a profile, such as list entries written to the
                // service. Placed above the reads it would answer them with a bare success, and
                // the lists would come back without entries.
                if (path.startsWith(base))
                    return answer(200, {{"success", true}});
            }
            if (path == "/api/auth/devices")
                return devicesFail ? answer(500, {{"error", "caído"}})
                                   : answer(200, {{"devices", devices}});
            if (path == "/api/auth/devices/revoke") {
                // Answers before the list is touched, so a refused revoke leaves the device signed
                // in for later list requests.
                if (refusesRevoke)
                    return answer(404, {{"success", false}, {"error", "No encontrado"}});
                const QString id = body.value("device_id").toString();
                // Removing an entry moves the next one into its place, so the index steps back
                // before the loop advances it. With d1 and d2 and the id "d2", the entry at 1
                // goes, i drops to 0, rises to 1 and meets the new size of 1.
                for (qsizetype i = 0; i < devices.size(); ++i)
                    if (devices.at(i).toObject().value("device_id") == id)
                        devices.removeAt(i--);
                return answer(200, {{"success", true}});
            }
            if (path == "/api/auth/activate/confirm") {
                if (body.value("code").toString() != validCode)
                    return answer(404, {{"success", false}, {"message", "Código inválido"}});
                // The new device is listed as "d3" and, not being the current one, as a TV
                // whatever type was sent. The type a case chose has to be checked in the request
                // body, not in the list.
                devices.append(device("d3", body.value("device_name").toString(), false));
                return answer(200, {{"success", true}});
            }
            if (path == "/api/auth/devices/current")
                return answer(200, {{"success", true}});
            return std::nullopt;
        };
    }
};

// Counts the requests received so far for one path, ignoring the query. With an empty method all
// methods count; otherwise the method must match too. The comparison adds 0 or 1 per request.
int requestsTo(const ScriptedHttpServer &server, const QString &path,
               const QByteArray &method = {}) {
    int count = 0;
    for (const RecordedRequest &request : server.requests())
        count += QUrl(QString::fromUtf8(request.target)).path() == path &&
                 (method.isEmpty() || request.method == method);
    return count;
}

// Later matches overwrite earlier ones, so the most recent body remains. If the path was not
// requested the object is empty, and a comparison with an expected text fails instead of passing
// by chance.
QJsonObject lastBodyTo(const ScriptedHttpServer &server, const QString &path) {
    QJsonObject body;
    for (const RecordedRequest &request : server.requests())
        if (QUrl(QString::fromUtf8(request.target)).path() == path)
            body = QJsonDocument::fromJson(request.body).object();
    return body;
}

/// An account page opened on the scripted account, its pages recorded.
struct OpenPage {
    // Everything the page depends on is in place before open(): the token is gone for a guest, the
    // responder answers and the opener is set. Opening earlier could send the first requests to a
    // server without a script.
    OpenPage(StoreTestFixture &f, ScriptedAccount &account, bool signedIn = true) {
        if (!signedIn)
            QCoro::waitFor(f.api.tokens.clearToken());
        f.api.server.setResponder(account.responder());
        auto opener = std::make_unique<StandInPages>();
        // The raw pointer is taken before the move, because afterwards the unique_ptr here is
        // empty and the state owns the opener.
        pages = opener.get();
        state.setPageOpener(std::move(opener));
        state.open();
    }
    // Runs the event loop until loading ends, for at most 5 seconds, and returns false on a
    // timeout. Callers wrap it in QVERIFY so that a page that hangs stops the case here. The
    // report of the current device can still be outstanding afterwards.
    bool loaded() const {
        return QTest::qWaitFor([this] { return !state.isLoading(); }, 5000);
    }
    QStringList watchlistTitles() const {
        QStringList titles;
        for (const MediaItem &item : state.watchlist())
            titles.append(item.title);
        return titles;
    }
    QStringList historyTitles() const {
        QStringList titles;
        for (const WatchHistoryItem &item : state.history())
            titles.append(item.title);
        return titles;
    }
    QStringList deviceIds() const {
        QStringList ids;
        for (const UserDevice &d : state.devices()->devices())
            ids.append(d.deviceId);
        return ids;
    }

    ProfileScreenState state;
    // Not owned: it points at the opener held by the state and serves to read which pages were
    // opened and with which properties.
    StandInPages *pages = nullptr;
};

// An entry as the device itself would store it, 30 seconds into 10 minutes. The "Local " title
// sets it apart from the service's "Visto " entries, so a check can tell where a shown list came
// from.
WatchHistoryItem localEntry(const QString &id) {
    WatchHistoryItem entry;
    entry.mediaId = id;
    entry.title = QStringLiteral("Local ") + id;
    entry.rawUrl = QStringLiteral("kavex:stream/") + id;
    entry.positionMillis = 30000;
    entry.durationMillis = 600000;
    return entry;
}

} // namespace

class TestProfileScreenState : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // No profile carried over from the previous case.
        ProfileService::instance().clear();
    }

    void aGuestSeesTheDevicesOwnListsAndSendsNothing() {
        StoreTestFixture f;
        ScriptedAccount account;
        // The token goes before the entry is saved, so the saving is a guest's too and is covered
        // by the check further down that the server received nothing.
        QCoro::waitFor(f.api.tokens.clearToken());
        QCoro::waitFor(WatchHistoryService::instance().saveProgress(localEntry("g1")));
        OpenPage page(f, account, false);
        QVERIFY(page.loaded());

        QVERIFY(!page.state.isSignedIn());
        QVERIFY(page.state.profiles().isEmpty());
        QCOMPARE(page.state.devices()->count(), 0);
        QVERIFY(!page.state.devices()->isSignedIn());
        QCOMPARE(page.historyTitles(), QStringList{"Local g1"});
        // Looks at the complete log and not at one path, so any request at all fails the case.
        QVERIFY(f.api.server.requests().isEmpty());
        // No "Perfiles" tab for a guest.
        page.state.selectTab(ProfileScreenState::ProfilesTab);
        // The refused choice leaves the page on the watchlist tab, while the devices tab below can
        // be chosen without an account.
        QCOMPARE(page.state.selectedTab(), int(ProfileScreenState::WatchlistTab));
        page.state.selectTab(ProfileScreenState::DevicesTab);
        QCOMPARE(page.state.selectedTab(), int(ProfileScreenState::DevicesTab));
        // The devices tab does nothing for a guest but ask to sign in.
        page.state.devices()->refresh();
        // Checked straight after the call, without running the event loop: for a guest the refresh
        // must not even enter its loading state.
        QVERIFY(!page.state.devices()->devicesLoading());
    }

    void signedInLoadsAccountProfilesListsAndDevices() {
        StoreTestFixture f;
        ScriptedAccount account;
        OpenPage page(f, account);
        QVERIFY(page.loaded());

        QVERIFY(page.state.isSignedIn());
        QCOMPARE(page.state.user()->firstName, QStringLiteral("Lucía"));
        QCOMPARE(page.state.profiles().size(), 2);
        // The first profile in the answer becomes the active one, and the two lists below have to
        // come from its paths, hence the titles ending in "p1".
        QCOMPARE(page.state.activeProfileId(), QStringLiteral("p1"));
        QCOMPARE(page.watchlistTitles(), QStringList{"Guardado p1"});
        QCOMPARE(page.historyTitles(), QStringList{"Visto p1"});
        QCOMPARE(page.deviceIds(), (QStringList{"d1", "d2"}));
        // This device is reported after the list, named after the system it runs on.
        QVERIFY(QTest::qWaitFor(
            [&] { return requestsTo(f.api.server, "/api/auth/devices/current") == 1; }, 2000));
        QCOMPARE(lastBodyTo(f.api.server, "/api/auth/devices/current").value("device_name"),
                 currentDeviceName());
        page.state.selectTab(ProfileScreenState::ProfilesTab);
        QCOMPARE(page.state.selectedTab(), int(ProfileScreenState::ProfilesTab));
    }

    // The 500 concerns the device list alone: loading still ends, the account stays signed in and
    // the profile's lists are filled.
    void aFailedDeviceListShowsNoDevices() {
        StoreTestFixture f;
        ScriptedAccount account;
        account.devicesFail = true;
        OpenPage page(f, account);
        QVERIFY(page.loaded());
        QVERIFY(page.state.isSignedIn());
        QCOMPARE(page.state.devices()->count(), 0);
        QCOMPARE(page.watchlistTitles(), QStringList{"Guardado p1"});
    }

    void removingAndClearingChangeTheDeviceAndTheService() {
        StoreTestFixture f;
        ScriptedAccount account;
        OpenPage page(f, account);
        QVERIFY(page.loaded());

        page.state.removeFromWatchlist(QVariant::fromValue(page.state.watchlist().first()));
        // The page and the service are waited for separately, since the entry may leave the shown
        // list before the deletion has reached the server.
        QVERIFY(QTest::qWaitFor([&] { return page.state.watchlist().isEmpty(); }, 3000));
        QVERIFY(QTest::qWaitFor(
            [&] {
                return requestsTo(f.api.server, "/api/user/profiles/p1/watchlist/w-p1", "DELETE") ==
                       1;
            },
            2000));

        // Clearing asks first; "Cancelar" keeps everything.
        page.state.askToClearHistory();
        QVERIFY(page.state.isClearConfirmOpen());
        page.state.cancelClearHistory();
        QVERIFY(!page.state.isClearConfirmOpen());
        // Cancelling has to leave the entry in place, which also gives the confirmed clearing
        // below something to remove.
        QCOMPARE(page.state.history().size(), 1);

        page.state.askToClearHistory();
        page.state.confirmClearHistory();
        QVERIFY(QTest::qWaitFor([&] { return page.state.history().isEmpty(); }, 3000));
        // The watchlist deletion from the start of the case is in the same record; the filter
        // leaves it out, so 1 stands for the clearing. There is no wait here: the service must
        // have been told by the time the page shows an empty history.
        QCOMPARE(account.removed.filter("/history").size(), 1);
        // The stored key ends in the profile's id, so the device keeps one history per profile and
        // this reads the one belonging to p1.
        QVERIFY(f.storedArray("kavex_watch_history_v1_p1").isEmpty());
    }

    void removingAHistoryEntryMirrorsIt() {
        StoreTestFixture f;
        ScriptedAccount account;
        OpenPage page(f, account);
        QVERIFY(page.loaded());
        page.state.removeFromHistory(QVariant::fromValue(page.state.history().first()));
        QVERIFY(QTest::qWaitFor([&] { return page.state.history().isEmpty(); }, 3000));
        // The slash after "history" limits the match to the path of a single entry. Clearing the
        // whole history, which ends in "/history", would not be counted.
        QCOMPARE(account.removed.filter("/history/").size(), 1);
        QVERIFY(f.storedArray("kavex_watch_history_v1_p1").isEmpty());
    }

    void signOutRemovesTheSessionAndKeepsTheLists() {
        StoreTestFixture f;
        ScriptedAccount account;
        OpenPage page(f, account);
        QVERIFY(page.loaded());
        page.state.selectTab(ProfileScreenState::ProfilesTab);

        page.state.logout();
        QVERIFY(QTest::qWaitFor([&] { return !page.state.isSignedIn(); }, 3000));
        QCOMPARE(f.api.storedToken(), std::nullopt);
        QVERIFY(page.state.profiles().isEmpty());
        QCOMPARE(page.state.devices()->count(), 0);
        QVERIFY(!ProfileService::instance().activeProfile());
        // The titles are still those of p1 although no profile is active any more: signing out
        // ends the session without emptying what the page shows.
        QCOMPARE(page.watchlistTitles(), QStringList{"Guardado p1"});
        QCOMPARE(page.historyTitles(), QStringList{"Visto p1"});
        // "Perfiles" stays selected and now invites to sign in.
        QCOMPARE(page.state.selectedTab(), int(ProfileScreenState::ProfilesTab));
        QVERIFY(page.state.signOutError().isEmpty());
    }

    void aSignOutTheTokenStoreRefusesSaysSoAndStaysSignedIn() {
        StoreTestFixture f;
        ScriptedAccount account;
        OpenPage page(f, account);
        QVERIFY(page.loaded());
        f.api.tokens.setRefuseClear(true);

        page.state.logout();
        // The wait is on signingOut(), because a refused sign-out does not change isSignedIn() and
        // waiting for that would run into the timeout.
        QVERIFY(QTest::qWaitFor([&] { return !page.state.signingOut(); }, 3000));
        QVERIFY(page.state.signOutError().startsWith(u"No se pudo cerrar la sesión"));
        QVERIFY(page.state.isSignedIn());
        // The refusal must leave nothing half done: the header, the stored token and the active
        // profile are all as they were before logout().
        QVERIFY(f.api.storedToken());
        QCOMPARE(ProfileService::instance().activeProfileIdText(), QStringLiteral("p1"));
        page.state.dismissSignOutError();
        QVERIFY(page.state.signOutError().isEmpty());
    }

    void activatingAProfileShowsItsLists() {
        StoreTestFixture f;
        ScriptedAccount account;
        OpenPage page(f, account);
        QVERIFY(page.loaded());
        page.state.activateProfile(QVariant::fromValue(page.state.profiles().at(1)));
        // Waits for the titles of p2 themselves, since a list that is merely not empty could still
        // be the one of p1. The history is then compared without a wait of its own, so it has to
        // be there by the same moment.
        QVERIFY(QTest::qWaitFor(
            [&] { return page.watchlistTitles() == QStringList{"Guardado p2"}; }, 3000));
        QCOMPARE(page.state.activeProfileId(), QStringLiteral("p2"));
        QCOMPARE(page.historyTitles(), QStringList{"Visto p2"});
    }

    void resumingAnEntryOpensThePlayerOrSignIn() {
        StoreTestFixture f;
        ScriptedAccount account;
        OpenPage page(f, account);
        QVERIFY(page.loaded());
        // A copy, so the entry can be used again for the second attempt whatever happens to the
        // page's list in between.
        const WatchHistoryItem entry = page.state.history().first();
        page.state.resumeFromHistory(QVariant::fromValue(entry));
        QVERIFY(QTest::qWaitFor([&] { return page.pages->opened.size() == 1; }, 2000));
        QCOMPARE(page.pages->opened.first(), QString::fromLatin1(pages::kPlayer));
        QCOMPARE(page.pages->properties.first().value("streamUrl").toString(), entry.rawUrl);
        // The position is the 60000 ms from the service's history, passed on unchanged, so
        // playback continues at one minute.
        QCOMPARE(page.pages->properties.first().value("startPositionMs").toLongLong(), 60000);

        // Without a stored session the sign-in page comes instead; signing in there fills the
        // header and the profiles.
        QCoro::waitFor(f.api.tokens.clearToken());
        page.state.resumeFromHistory(QVariant::fromValue(entry));
        // The record of opened pages keeps growing within a case: the player is the first entry
        // and the sign-in page must be the second.
        QVERIFY(QTest::qWaitFor([&] { return page.pages->opened.size() == 2; }, 2000));
        QCOMPARE(page.pages->opened.last(), QString::fromLatin1(pages::kSignIn));
    }

    void aGuestSigningInFromThePageGetsTheAccount() {
        StoreTestFixture f;
        ScriptedAccount account;
        OpenPage page(f, account, false);
        QVERIFY(page.loaded());
        // Nothing in this case stores a token again; the session has to come from the sign-in page
        // that this call opens.
        page.state.openLogin();
        QVERIFY(QTest::qWaitFor([&] { return page.state.isSignedIn(); }, 3000));
        // The header can be filled before the rest has loaded, so the devices, the watchlist and
        // the device report are waited for one after another.
        QVERIFY(QTest::qWaitFor([&] { return page.state.devices()->count() == 2; }, 3000));
        QCOMPARE(page.state.profiles().size(), 2);
        QVERIFY(QTest::qWaitFor(
            [&] { return page.watchlistTitles() == QStringList{"Guardado p1"}; }, 3000));
        QVERIFY(QTest::qWaitFor(
            [&] { return requestsTo(f.api.server, "/api/auth/devices/current") == 1; }, 2000));
    }

    void linkingSendsTheCodeAsTheServiceWantsIt_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("sentCode");
        QTest::addColumn<QString>("sentName");
        QTest::addColumn<bool>("linked");
        // Covers trimming, upper case and the added prefix together: " ab12 " is sent as
        // "KVX-AB12". The empty type means that none is chosen, which must give the TV name.
        QTest::newRow("default type, lower case") << " ab12 "
                                                  << ""
                                                  << "KVX-AB12"
                                                  << "Smart TV" << true;
        // A prefix that was typed is not added a second time; it is only brought to upper case.
        QTest::newRow("tablet, prefix typed") << "kvx-ab12"
                                              << "tablet"
                                              << "KVX-AB12"
                                              << "Tablet" << true;
        QTest::newRow("desktop") << "AB12"
                                 << "desktop"
                                 << "KVX-AB12"
                                 << "Computadora" << true;
        // "KVX-ZZ99" differs from the valid code, so the service answers 404 and the text must
        // stay in the field for correction.
        QTest::newRow("refused code stays typed") << "zz99"
                                                  << "mobile"
                                                  << "KVX-ZZ99"
                                                  << "Teléfono Móvil" << false;
    }

    void linkingSendsTheCodeAsTheServiceWantsIt() {
        QFETCH(QString, typed);
        QFETCH(QString, type);
        QFETCH(QString, sentCode);
        QFETCH(QString, sentName);
        QFETCH(bool, linked);
        StoreTestFixture f;
        ScriptedAccount account;
        OpenPage page(f, account);
        QVERIFY(page.loaded());
        LinkedDevicesState &devices = *page.state.devices();
        if (!type.isEmpty())
            devices.chooseDeviceType(type);
        devices.setCode(typed);
        // The field turns to upper case at once but keeps the spaces, so " ab12 " reads " AB12 ".
        // Trimming and the prefix show up later, in the code that is sent.
        QCOMPARE(devices.code(), typed.toUpper());
        // Taken before linking, because opening the page has already asked for the list and the
        // refused row must add nothing to that number.
        const int listsBefore = requestsTo(f.api.server, "/api/auth/devices");

        devices.link();
        QVERIFY(devices.linking());
        QVERIFY(QTest::qWaitFor([&] { return !devices.linking(); }, 3000));
        const QJsonObject sent = lastBodyTo(f.api.server, "/api/auth/activate/confirm");
        QCOMPARE(sent.value("code").toString(), sentCode);
        QCOMPARE(sent.value("device_name").toString(), sentName);
        // Compared with the state's own type, so the row that chooses none also checks that its
        // default is what gets sent.
        QCOMPARE(sent.value("device_type").toString(), devices.deviceType());
        if (linked) {
            QVERIFY(devices.code().isEmpty());
            // The two scripted devices and the new "d3" make three, which the page learns by
            // asking for the list again.
            QVERIFY(QTest::qWaitFor([&] { return devices.count() == 3; }, 3000));
        } else {
            QCOMPARE(devices.code(), typed.toUpper());
            // The absence of a request cannot be waited for, so a fixed pause gives an unwanted
            // reload the time to appear.
            QTest::qWait(100);
            QCOMPARE(requestsTo(f.api.server, "/api/auth/devices"), listsBefore);
        }
    }

    void revokingAskFirstAndNeverTheCurrentDevice() {
        StoreTestFixture f;
        ScriptedAccount account;
        OpenPage page(f, account);
        QVERIFY(page.loaded());
        LinkedDevicesState &devices = *page.state.devices();
        // Both are copies, as the list behind them is replaced once a revoke succeeds.
        const UserDevice current = devices.devices().at(0);
        const UserDevice other = devices.devices().at(1);

        devices.askToRevoke(QVariant::fromValue(current));
        QVERIFY(!devices.isRevokeConfirmOpen());

        devices.askToRevoke(QVariant::fromValue(other));
        QVERIFY(devices.isRevokeConfirmOpen());
        QCOMPARE(devices.revokeTitle(), QStringLiteral("¿Cerrar sesión en Sala?"));
        QCOMPARE(devices.revokeIcon(), QStringLiteral("tv"));
        // Compared up to "hace " because the time that follows depends on the clock at the moment
        // of the run.
        QVERIFY(devices.revokeText().startsWith(
            u"Se cerrará la sesión de tu cuenta KAVEX en este equipo de inmediato (Activo hace "));
        devices.cancelRevoke();
        QVERIFY(!devices.isRevokeConfirmOpen());
        QCOMPARE(requestsTo(f.api.server, "/api/auth/devices/revoke"), 0);

        // A refused sign-out leaves the list as it was.
        account.refusesRevoke = true;
        devices.askToRevoke(QVariant::fromValue(other));
        devices.confirmRevoke();
        QVERIFY(QTest::qWaitFor(
            [&] { return requestsTo(f.api.server, "/api/auth/devices/revoke") == 1; }, 2000));
        QTest::qWait(100);
        // The single request is the one made on opening, so the refusal caused no reload.
        QCOMPARE(requestsTo(f.api.server, "/api/auth/devices"), 1);

        account.refusesRevoke = false;
        devices.askToRevoke(QVariant::fromValue(other));
        devices.confirmRevoke();
        // After the accepted revoke the list is fetched again and lacks d2, which the scripted
        // account has removed.
        QVERIFY(QTest::qWaitFor([&] { return page.deviceIds() == QStringList{"d1"}; }, 3000));
        QCOMPARE(lastBodyTo(f.api.server, "/api/auth/devices/revoke").value("device_id"),
                 QStringLiteral("d2"));
    }

    void answersAfterTheCloseAreDropped() {
        StoreTestFixture f;
        ScriptedAccount account;
        account.delay = std::chrono::milliseconds(300);
        OpenPage page(f, account);
        page.state.close();
        // Four times the delay, so answers that depend on an earlier answer would also have had
        // time to arrive and show.
        QTest::qWait(1200);
        // Still loading is the expected state: the answers that would have ended it were dropped,
        // so nothing of the page has changed since it was closed.
        QVERIFY(page.state.isLoading());
        QVERIFY(!page.state.isSignedIn());
        QVERIFY(page.state.watchlist().isEmpty());
    }

    void timeAgo_data() {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        // A time ahead of now, as from a clock that runs fast, counts as just now and gives no
        // negative number.
        QTest::newRow("future") << qint64(-120) << "Hace un momento";
        QTest::newRow("59 s") << qint64(59) << "Hace un momento";
        QTest::newRow("90 s") << qint64(90) << "Hace 1 min";
        // The rows sit at the edges of the units, and parts of a unit are dropped: 3599 seconds
        // are 59 minutes, and 86399 seconds are still 23 hours.
        QTest::newRow("59 min") << qint64(59 * 60 + 59) << "Hace 59 min";
        QTest::newRow("23 h") << qint64(23 * 3600 + 3599) << "Hace 23 h";
        // From one full day on, whole days count: 25 hours make one day, "Ayer", and 49 hours make
        // two. The last row is one second short of seven days, after which the date is shown.
        QTest::newRow("25 h") << qint64(25 * 3600) << "Ayer";
        QTest::newRow("49 h") << qint64(49 * 3600) << "Hace 2 días";
        QTest::newRow("6 days") << qint64(6 * 86400 + 86399) << "Hace 6 días";
    }

    void timeAgo() {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // A fixed now makes the result independent of the day the test runs. Negative values from
        // the table land after it.
        const QDateTime now(QDate(2025, 7, 11), QTime(12, 0));
        QCOMPARE(ProfileScreenState::_formatTimeAgo(now.addSecs(-secondsAgo), now), text);
    }

    void aWeekOrMoreShowsTheDateWithoutLeadingZeros() {
        const QDateTime now(QDate(2025, 7, 11), QTime(12, 0));
        // Eight days before 11 July is 3 July, written day first.
        QCOMPARE(ProfileScreenState::_formatTimeAgo(now.addDays(-8), now),
                 QStringLiteral("3/7/2025"));
        WatchHistoryItem entry = localEntry("x");
        // 597600 of 600000 ms is 99.6 %, which must show as 99: the percentage is cut, not
        // rounded, so an unfinished title does not read as 100 %.
        entry.positionMillis = 597600; // 99.6 %
        entry.updatedAt = now.addSecs(-90);
        QCOMPARE(ProfileScreenState::historyDetailLine(entry, now),
                 QStringLiteral("99% completado • Hace 1 min"));
    }
};

QTEST_GUILESS_MAIN(TestProfileScreenState)
#include "tst_profile_screen_state.moc"
