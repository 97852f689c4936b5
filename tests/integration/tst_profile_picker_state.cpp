// The profile picker's state against a scripted account: the five-profile limit, the kids rules
// of both sheets, blank names, changes the service refuses, choosing a profile, and answers
// that arrive after the page closed.
#include "data/services/profile_service.h"
#include "presentation/screens/profile/profile_picker_screen_state.h"
#include "store_test_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

using namespace kavex;
using namespace kavex::test;

namespace {

// Builds a profile in the shape the scripted service uses in its list and in its answers to a
// creation or an edit, so the client parses the same four keys wherever a profile comes from.
QJsonObject profileJson(const QString &id, const QString &name, bool kids = false,
                        const QString &avatar = QStringLiteral("horus_gold")) {
    return {{"id", id}, {"name", name}, {"avatar", avatar}, {"is_kids", kids}};
}

/// `count` profiles p1.. named "Perfil 1".., the one at `kidsAt` (if any) a kids profile.
QJsonArray someProfiles(int count, int kidsAt = -1) {
    QJsonArray list;
    // Indexes start at 0 but ids and names at 1: someProfiles(4, 2) makes p1 to p4 with p3,
    // "Perfil 3", as the kids profile. The default kidsAt of -1 matches no index, so no kids
    // profile is made.
    for (int i = 0; i < count; ++i)
        list.append(profileJson(QStringLiteral("p%1").arg(i + 1),
                                QStringLiteral("Perfil %1").arg(i + 1), i == kidsAt));
    return list;
}

QByteArray compact(const QJsonObject &object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

/// The account as the scripted service keeps it. A change it `refuses` is answered 409 with an
/// error text and changes nothing; `delay` holds back every answer.
struct ScriptedAccount {
    // Must stay the first member, because the tests fill it by position with ScriptedAccount
    // account{someProfiles(n)}.
    QJsonArray profiles;
    // Read again on each request, so a test can load normally and switch refusals on afterwards.
    bool refuses = false;
    // Copied into an answer when that answer is built; changing it later affects the next
    // requests, not those already answered.
    std::chrono::milliseconds delay{0};
    // Numbers the created profiles n1, n2 and so on, which cannot collide with the p1, p2 ids of
    // someProfiles.
    int created = 0;

    // The returned handler captures this rather than a copy, so what a test changes on the account
    // after installing it counts from the next request on.
    ScriptedHttpServer::Responder responder() {
        return [this](const RecordedRequest &request) -> std::optional<ScriptedResponse> {
            // Taking the path through QUrl drops a query string, so the checks below see the bare
            // path.
            const QString path = QUrl(QString::fromUtf8(request.target)).path();
            if (!path.startsWith(QLatin1String("/api/user/profiles")))
                return std::nullopt;
            auto answer = [this](int status, const QJsonObject &body) {
                ScriptedResponse response = ScriptedResponse::json(status, compact(body));
                response.delay = delay;
                return response;
            };
            // Comes before the refusal check on purpose: an account that refuses changes can still
            // be loaded.
            if (request.method == "GET")
                return answer(200, {{"profiles", profiles}});
            // Answers before the body or the list is touched, which is what keeps a refused change
            // from altering the account.
            if (refuses)
                return answer(409, {{"error", "No se pudo"}});
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            // Splitting "/api/user/profiles/p3" at the slashes gives an empty section 0, then api,
            // user, profiles and p3, so section 4 is the id. For the bare collection path it is
            // empty.
            const QString id = path.section(QLatin1Char('/'), 4, 4);
            if (request.method == "POST") {
                // The name is stored exactly as sent, without trimming. A test that saves "  Nuevo
                // " and reads back "Nuevo" therefore proves that the client trimmed it.
                const QJsonObject made =
                    profileJson(QStringLiteral("n%1").arg(++created), body.value("name").toString(),
                                body.value("is_kids").toBool(), body.value("avatar").toString());
                profiles.append(made);
                return answer(200, {{"profile", made}});
            }
            for (qsizetype i = 0; i < profiles.size(); ++i) {
                if (profiles.at(i).toObject().value("id").toString() != id)
                    continue;
                if (request.method == "DELETE") {
                    // Returning right after the removal means the loop does not go on with an
                    // index that has shifted.
                    profiles.removeAt(i);
                    return answer(200, {{"success", true}});
                }
                // Any method other than GET, POST and DELETE ends here as an edit. The body
                // replaces the whole profile, so a key the client left out becomes an empty text
                // or false. The id and the place in the list stay, which lets tests find the
                // edited profile at the same index.
                const QJsonObject changed =
                    profileJson(id, body.value("name").toString(), body.value("is_kids").toBool(),
                                body.value("avatar").toString());
                profiles[i] = changed;
                return answer(200, {{"profile", changed}});
            }
            // Reached when no profile has the id, including an empty one.
            return answer(404, {{"error", "Perfil no encontrado"}});
        };
    }
};

// Counts over everything the server has recorded so far, so a test that wants the requests of one
// step takes the count before and after it.
int requestsWith(const ScriptedHttpServer &server, const QByteArray &method) {
    int count = 0;
    for (const RecordedRequest &request : server.requests())
        count += request.method == method;
    return count;
}

QStringList namesOf(const QList<AccountProfile> &profiles) {
    QStringList names;
    for (const AccountProfile &profile : profiles)
        names.append(profile.name);
    return names;
}

// Runs the event loop until loading ends and returns false after five seconds, which fails the
// caller's QVERIFY. It returns true at once when nothing is loading, so tests that must prove a
// reload started check isLoading() first.
bool loaded(const ProfilePickerScreenState &state) {
    return QTest::qWaitFor([&] { return !state.isLoading(); }, 5000);
}

/// A picker opened on `account`, its closing recorded instead of a page stack.
struct OpenPicker {
    // The handler and the closer are installed before open(), because opening starts the first
    // load. The closer captures this, so the object has to stay where it was constructed.
    explicit OpenPicker(StoreTestFixture &f, ScriptedAccount &account) {
        f.api.server.setResponder(account.responder());
        state.setPageCloser([this](const QVariant &result) { closedWith.append(result); });
        state.open();
    }
    ProfilePickerScreenState state;
    QVariantList closedWith;
};

} // namespace

// Each test function builds its own fixture, account and picker, and Qt Test runs it once for each
// row of the _data function with the same name.
class TestProfilePickerState : public QObject {
    Q_OBJECT

private slots:
    void addCardOnlyBelowFiveProfiles_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("canAdd");
        // The two rows sit on either side of the limit: four profiles leave room for one more,
        // five do not.
        QTest::addRow("four") << 4 << true;
        QTest::addRow("five") << 5 << false;
    }

    void addCardOnlyBelowFiveProfiles() {
        QFETCH(int, count);
        QFETCH(bool, canAdd);
        StoreTestFixture f;
        ScriptedAccount account{someProfiles(count)};
        OpenPicker picker(f, account);
        QVERIFY(loaded(picker.state));
        QCOMPARE(picker.state.profiles().size(), count);
        QCOMPARE(picker.state.canAddProfile(), canAdd);

        // Called in both rows, so at five profiles it checks that the call itself is ignored and
        // not just that canAddProfile() is false.
        picker.state.addProfile();
        QCOMPARE(picker.state.sheet()->isOpen(), canAdd);
        // If the sheet stayed closed, the ignored call must not have left it in edit mode either.
        QVERIFY(picker.state.sheet()->isOpen() || !picker.state.sheet()->isEdit());
    }

    // Each step is "avatar:<id>" (a tap on an avatar) or "kids:on" / "kids:off" (the switch);
    // the sheet is then saved with the name "  Nuevo  ".
    void creationSheetKidsRules_data() {
        QTest::addColumn<int>("kidsAt");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("startAvatar");
        QTest::addColumn<bool>("switchEnabled");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("avatar");
        QTest::addColumn<bool>("kids");

        const QString usable = QStringLiteral("Muestra únicamente contenido infantil, animación y "
                                              "anime.");
        const QString taken =
            QStringLiteral("Ya existe un perfil de niños en esta cuenta (máx. 1).");
        // All rows start from four profiles. A kidsAt of -1 means none is a kids profile, while 2
        // makes the third one so; the latter also changes the avatar the sheet starts with.
        QTest::addRow("no kids profile: nothing touched")
            << -1 << QStringList{} << "amun_cyan" << true << usable << "amun_cyan" << false;
        QTest::addRow("no kids profile: the kids avatar switches kids on")
            << -1 << QStringList{"avatar:kids_sparkle"} << "amun_cyan" << true << usable
            << "kids_sparkle" << true;
        // The link between avatar and flag runs one way: the kids avatar turns the flag on, but
        // choosing ra_solar afterwards does not turn it off.
        QTest::addRow("no kids profile: another avatar keeps kids on")
            << -1 << QStringList{"avatar:kids_sparkle", "avatar:ra_solar"} << "amun_cyan" << true
            << usable << "ra_solar" << true;
        // Turning the switch on overrides an avatar already chosen: anubis_purple gives way to
        // kids_sparkle.
        QTest::addRow("no kids profile: the switch on chooses the kids avatar")
            << -1 << QStringList{"avatar:anubis_purple", "kids:on"} << "amun_cyan" << true << usable
            << "kids_sparkle" << true;
        // Switching on selects kids_sparkle; switching off clears the flag alone, so the sheet
        // does not go back to amun_cyan.
        QTest::addRow("no kids profile: the switch off keeps the avatar")
            << -1 << QStringList{"kids:on", "kids:off"} << "amun_cyan" << true << usable
            << "kids_sparkle" << false;
        // With the one allowed kids profile taken, the avatar can still be picked but no longer
        // sets the flag.
        QTest::addRow("kids profile exists: the kids avatar alone")
            << 2 << QStringList{"avatar:kids_sparkle"} << "bastet_pink" << false << taken
            << "kids_sparkle" << false;
        // setKids(true) must be ignored as a whole: had it gone halfway, the avatar would have
        // become kids_sparkle.
        QTest::addRow("kids profile exists: the switch does nothing")
            << 2 << QStringList{"kids:on"} << "bastet_pink" << false << taken << "bastet_pink"
            << false;
    }

    void creationSheetKidsRules() {
        QFETCH(int, kidsAt);
        QFETCH(QStringList, steps);
        QFETCH(QString, startAvatar);
        QFETCH(bool, switchEnabled);
        QFETCH(QString, note);
        QFETCH(QString, avatar);
        QFETCH(bool, kids);
        StoreTestFixture f;
        // Four profiles leave exactly one free place, so the sheet can open, and the account is
        // full once the new profile is saved.
        ScriptedAccount account{someProfiles(4, kidsAt)};
        OpenPicker picker(f, account);
        QVERIFY(loaded(picker.state));
        // The reference is taken before the sheet opens and used after it closes; the test relies
        // on the state keeping one sheet object throughout.
        ProfileSheetState &sheet = *picker.state.sheet();

        picker.state.addProfile();
        QVERIFY(sheet.isOpen() && !sheet.isEdit());
        QCOMPARE(sheet.name(), QString());
        QCOMPARE(sheet.avatarId(), startAvatar);
        QVERIFY(!sheet.isKids());
        QCOMPARE(sheet.kidsSwitchEnabled(), switchEnabled);
        QCOMPARE(sheet.kidsNote(), note);
        QCOMPARE(sheet.title(), QStringLiteral("Nuevo Perfil"));
        QCOMPARE(sheet.avatarLabel(), QStringLiteral("Elige un Avatar"));
        QCOMPARE(sheet.nameHint(), QStringLiteral("Ej. Juan, Familia, Niños"));
        QVERIFY(!sheet.canDelete());

        for (const QString &step : std::as_const(steps)) {
            // Everything after the first colon: "avatar:ra_solar" gives "ra_solar" and "kids:on"
            // gives "on".
            const QString what = step.section(QLatin1Char(':'), 1);
            if (step.startsWith(QLatin1String("avatar:")))
                sheet.chooseAvatar(what);
            else
                sheet.setKids(what == QLatin1String("on"));
        }
        QCOMPARE(sheet.avatarId(), avatar);
        QCOMPARE(sheet.isKids(), kids);

        // Saving sends what the sheet holds, closes it and reloads the whole list.
        sheet.setName(QStringLiteral("  Nuevo  "));
        // Taken before saving, so the later comparison proves exactly one reload, whatever was
        // loaded earlier.
        const int loadsBefore = requestsWith(f.api.server, "GET");
        picker.state.saveSheet();
        QVERIFY(!sheet.isOpen());
        // Loading is already on when saveSheet() returns and lasts through both the creation and
        // the reload, so a single wait covers the two requests.
        QVERIFY(picker.state.isLoading());
        QVERIFY(loaded(picker.state));
        QCOMPARE(requestsWith(f.api.server, "POST"), 1);
        for (const RecordedRequest &request : f.api.server.requests()) {
            // The whole object is compared, so an extra key would fail as well as a wrong value.
            // The outer parentheses stop the macro from splitting its arguments at the commas
            // inside the braces.
            if (request.method == "POST")
                QCOMPARE(QJsonDocument::fromJson(request.body).object(),
                         (QJsonObject{{"name", "Nuevo"}, {"avatar", avatar}, {"is_kids", kids}}));
        }
        QCOMPARE(requestsWith(f.api.server, "GET"), loadsBefore + 1);
        // The scripted account appends new profiles, so after the reload the new one is last.
        const AccountProfile made = picker.state.profiles().last();
        QCOMPARE(made.name, QStringLiteral("Nuevo"));
        QCOMPARE(made.avatar, avatar);
        QCOMPARE(made.isKids, kids);
        QCOMPARE(picker.state.profiles().size(), 5);
        QVERIFY(!picker.state.canAddProfile());
    }

    void editSheetKidsRules_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("kidsAt");
        QTest::addColumn<int>("edited");
        QTest::addColumn<bool>("switchEnabled");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("canDelete");

        const QString usable = QStringLiteral("Muestra únicamente contenido infantil, animación y "
                                              "anime.");
        const QString other = QStringLiteral("Ya existe otro perfil de niños en la cuenta.");
        // The profile that holds the kids place may give it up, so its own switch stays usable;
        // the next row shows it blocked for a neighbour.
        QTest::addRow("the kids profile itself") << 3 << 1 << 1 << true << usable << true;
        QTest::addRow("another beside the kids profile") << 3 << 1 << 0 << false << other << true;
        QTest::addRow("no kids profile") << 2 << -1 << 1 << true << usable << true;
        // An account must keep at least one profile, so deleting is not offered here.
        QTest::addRow("the only profile") << 1 << -1 << 0 << true << usable << false;
    }

    void editSheetKidsRules() {
        QFETCH(int, count);
        QFETCH(int, kidsAt);
        QFETCH(int, edited);
        QFETCH(bool, switchEnabled);
        QFETCH(QString, note);
        QFETCH(bool, canDelete);
        StoreTestFixture f;
        ScriptedAccount account{someProfiles(count, kidsAt)};
        OpenPicker picker(f, account);
        QVERIFY(loaded(picker.state));
        ProfileSheetState &sheet = *picker.state.sheet();

        // Manage mode changes what selecting a card does: it opens the edit sheet instead of
        // making the profile active and closing the page.
        picker.state.toggleManageMode();
        picker.state.selectProfileAt(edited);
        QVERIFY(picker.closedWith.isEmpty());
        QVERIFY(sheet.isOpen() && sheet.isEdit());
        // A copy, because it is still needed for comparison while the sheet is being changed.
        const AccountProfile profile = picker.state.profiles().at(edited);
        QCOMPARE(sheet.name(), profile.name);
        QCOMPARE(sheet.avatarId(), profile.avatar);
        QCOMPARE(sheet.isKids(), profile.isKids);
        QCOMPARE(sheet.kidsSwitchEnabled(), switchEnabled);
        QCOMPARE(sheet.kidsNote(), note);
        QCOMPARE(sheet.canDelete(), canDelete);
        QCOMPARE(sheet.title(), QStringLiteral("Editar Perfil"));
        QCOMPARE(sheet.avatarLabel(), QStringLiteral("Avatar"));
        QCOMPARE(sheet.subtitle(), QString());
        QCOMPARE(sheet.nameHint(), QString());

        // In the edit sheet an avatar never touches the kids flag.
        sheet.chooseAvatar(QStringLiteral("kids_sparkle"));
        QCOMPARE(sheet.isKids(), profile.isKids);
        sheet.setKids(!profile.isKids);
        // With the switch enabled the flag flips; with it disabled the call is ignored. For the
        // row beside the kids profile, setKids(true) leaves it false.
        QCOMPARE(sheet.isKids(), switchEnabled ? !profile.isKids : profile.isKids);

        // Saved: a full reload shows the change; manage mode stays on.
        sheet.setName(QStringLiteral(" Cambiado "));
        // Read before saving, since saving closes the sheet and the value is needed after the
        // reload.
        const bool kids = sheet.isKids();
        picker.state.saveSheet();
        QVERIFY(picker.state.isLoading());
        QVERIFY(loaded(picker.state));
        QCOMPARE(requestsWith(f.api.server, "PUT"), 1);
        const AccountProfile changed = picker.state.profiles().at(edited);
        QCOMPARE(changed.name, QStringLiteral("Cambiado"));
        QCOMPARE(changed.avatar, QStringLiteral("kids_sparkle"));
        QCOMPARE(changed.isKids, kids);
        QVERIFY(picker.state.manageMode());
    }

    void blankNameKeepsTheSheetOpen_data() {
        QTest::addColumn<bool>("edit");
        QTest::addRow("creation") << false;
        QTest::addRow("edit") << true;
    }

    void blankNameKeepsTheSheetOpen() {
        QFETCH(bool, edit);
        StoreTestFixture f;
        ScriptedAccount account{someProfiles(2)};
        OpenPicker picker(f, account);
        QVERIFY(loaded(picker.state));
        if (edit) {
            picker.state.toggleManageMode();
            picker.state.selectProfileAt(0);
        } else {
            picker.state.addProfile();
        }
        // Spaces and a tab, so the name is not empty as typed but is blank once trimmed.
        picker.state.sheet()->setName(QStringLiteral(" \t  "));
        // The number of requests before saving, against which both the rejected save and the
        // cancel are checked.
        const qsizetype sent = f.api.server.requests().size();
        picker.state.saveSheet();
        QVERIFY(picker.state.sheet()->isOpen());
        QVERIFY(!picker.state.isLoading());
        QVERIFY(f.settleAt(int(sent)));

        // "Cancelar" closes it and sends nothing either.
        picker.state.cancelSheet();
        QVERIFY(!picker.state.sheet()->isOpen());
        QVERIFY(f.settleAt(int(sent)));
    }

    void refusedChangeShowsTheCardsAsTheyWere_data() {
        QTest::addColumn<QString>("change");
        QTest::addRow("creation") << "create";
        QTest::addRow("edit") << "edit";
        QTest::addRow("deletion") << "delete";
    }

    void refusedChangeShowsTheCardsAsTheyWere() {
        QFETCH(QString, change);
        StoreTestFixture f;
        ScriptedAccount account{someProfiles(3)};
        OpenPicker picker(f, account);
        QVERIFY(loaded(picker.state));
        const QStringList before = namesOf(picker.state.profiles());
        // Set after the first load, so the picker has cards to go back to.
        account.refuses = true;
        // Holds the refusal back long enough to observe the state while the change is still
        // pending.
        account.delay = std::chrono::milliseconds(200);

        if (change == "create") {
            picker.state.addProfile();
        } else {
            picker.state.toggleManageMode();
            picker.state.selectProfileAt(1);
        }
        // Also typed before a deletion, so that case shows an unsaved name does not leak into the
        // cards.
        picker.state.sheet()->setName(QStringLiteral("Otro"));
        if (change == "delete") {
            picker.state.askToDelete();
            QVERIFY(picker.state.isDeleteConfirmOpen());
            picker.state.confirmDelete();
            QVERIFY(!picker.state.isDeleteConfirmOpen());
        } else {
            picker.state.saveSheet();
        }
        // The sheet closes as soon as the change is sent, without waiting for the service to
        // accept it.
        QVERIFY(!picker.state.sheet()->isOpen());
        QVERIFY(picker.state.isLoading());
        // Counted while the refusal is still held back, so a reload triggered by it would show up
        // in the last check.
        const int loads = requestsWith(f.api.server, "GET");

        QVERIFY(loaded(picker.state));
        QCOMPARE(namesOf(picker.state.profiles()), before);
        // A refused change is not treated as a failed load: the page shows its cards and no error.
        QVERIFY(!picker.state.hasError());
        QCOMPARE(requestsWith(f.api.server, "GET"), loads);
    }

    void deleteAsksFirstAndReloads() {
        StoreTestFixture f;
        ScriptedAccount account{someProfiles(3)};
        OpenPicker picker(f, account);
        QVERIFY(loaded(picker.state));
        picker.state.toggleManageMode();
        picker.state.selectProfileAt(2);

        picker.state.askToDelete();
        QVERIFY(picker.state.isDeleteConfirmOpen());
        QCOMPARE(picker.state.deleteTitle(), QStringLiteral("¿Eliminar perfil \"Perfil 3\"?"));
        QCOMPARE(picker.state.deleteText(),
                 QStringLiteral("Se eliminará este perfil junto a su lista y su historial de "
                                "reproducción."));
        // "Cancelar" of the dialog leaves the edit sheet open.
        picker.state.cancelDelete();
        QVERIFY(!picker.state.isDeleteConfirmOpen());
        QVERIFY(picker.state.sheet()->isOpen());

        picker.state.askToDelete();
        picker.state.confirmDelete();
        QVERIFY(!picker.state.sheet()->isOpen());
        QVERIFY(loaded(picker.state));
        // The reload is the last request, so the deletion is the one before it, and its path must
        // carry the id of the third card.
        QCOMPARE(f.api.server.requests().at(f.api.server.requests().size() - 2).target,
                 QByteArray("/api/user/profiles/p3"));
        QCOMPARE(namesOf(picker.state.profiles()), (QStringList{"Perfil 1", "Perfil 2"}));
    }

    // Outside manage mode a card makes its profile active; the listeners have run and the
    // id is remembered before the page closes with the profile.
    void choosingStoresTheProfileBeforeClosing() {
        StoreTestFixture f;
        ScriptedAccount account{someProfiles(3, 1)};
        OpenPicker picker(f, account);
        QVERIFY(loaded(picker.state));
        // Before the test has chosen anything, the first profile in the list is the active one.
        QCOMPARE(picker.state.activeProfileId(), QStringLiteral("p1"));

        QStringList heardAtClose;
        QStringList heard;
        // Serves as the connection's context: the service is a singleton that outlives this test,
        // and destroying the listener disconnects the lambda. Being declared after heard, it goes
        // first, so the lambda cannot outlive the list it writes to.
        QObject listener;
        connect(&ProfileService::instance().activeProfileNotifier(),
                &ActiveProfileNotifier::changed, &listener,
                [&] { heard.append(ProfileService::instance().activeProfileIdText()); });
        // Replaces the closer that OpenPicker installed. Copying heard at the moment of closing is
        // what proves the order, since a notification sent afterwards would be missing from the
        // copy.
        picker.state.setPageCloser([&](const QVariant &result) {
            heardAtClose = heard;
            picker.closedWith.append(result);
        });

        picker.state.selectProfileAt(1);
        // Exactly one entry: the listener was connected after the load, and the choice notified it
        // once.
        QCOMPARE(heardAtClose, QStringList{"p2"});
        QCOMPARE(picker.closedWith.size(), 1);
        QCOMPARE(picker.closedWith.first().value<AccountProfile>().id, QStringLiteral("p2"));
        // someProfiles(3, 1) made p2 the kids profile, so choosing it must switch the service to
        // kids as well.
        QVERIFY(ProfileService::instance().isKidsActive());
        QCOMPARE(f.preferences.readText(QString::fromLatin1(ProfileService::kActiveProfileKey)),
                 std::optional<QString>(QStringLiteral("p2")));
        // One choice per page.
        picker.state.selectProfileAt(0);
        QCOMPARE(picker.closedWith.size(), 1);
    }

    void manageModeSurvivesReloads() {
        StoreTestFixture f;
        ScriptedAccount account{someProfiles(2)};
        OpenPicker picker(f, account);
        QVERIFY(loaded(picker.state));
        QCOMPARE(picker.state.title(), QStringLiteral("¿Quién está viendo?"));
        picker.state.toggleManageMode();
        QCOMPARE(picker.state.title(), QStringLiteral("Administrar Perfiles"));
        QCOMPARE(picker.state.subtitle(),
                 QStringLiteral("Selecciona un perfil para editar su nombre, avatar o eliminarlo"));
        picker.state.reload();
        QVERIFY(picker.state.isLoading());
        QVERIFY(loaded(picker.state));
        QVERIFY(picker.state.manageMode());
        picker.state.toggleManageMode();
        QCOMPARE(picker.state.subtitle(),
                 QStringLiteral("Elige tu perfil para continuar con tus recomendaciones e "
                                "historial"));
    }

    // A page closed (or gone) while the service was still answering keeps what it showed.
    void lateAnswersAfterCloseAreDropped_data() {
        QTest::addColumn<QString>("pending");
        QTest::addColumn<bool>("destroyed");
        QTest::addRow("load, page closed") << "load" << false;
        QTest::addRow("load, state gone") << "load" << true;
        QTest::addRow("creation, page closed") << "create" << false;
        QTest::addRow("creation, state gone") << "create" << true;
    }

    void lateAnswersAfterCloseAreDropped() {
        QFETCH(QString, pending);
        QFETCH(bool, destroyed);
        StoreTestFixture f;
        ScriptedAccount account{someProfiles(2)};
        f.api.server.setResponder(account.responder());
        // Held by pointer so that the rows with destroyed set can delete the state in the middle
        // of a request.
        auto state = std::make_unique<ProfilePickerScreenState>();
        QVariantList closedWith;
        state->setPageCloser([&](const QVariant &result) { closedWith.append(result); });
        if (pending == "create") {
            state->open();
            QVERIFY(loaded(*state));
            // The delay starts after the first load here but before it in the other branch, so in
            // both the request under test is the one still waiting.
            account.delay = std::chrono::milliseconds(300);
            state->addProfile();
            state->sheet()->setName(QStringLiteral("Tarde"));
            state->saveSheet();
        } else {
            account.delay = std::chrono::milliseconds(300);
            state->open();
        }
        QVERIFY(state->isLoading());
        // What the page shows at the moment it closes; for a creation, the two profiles already
        // loaded.
        const QStringList shown = namesOf(state->profiles());
        // Set up after the initial load, so it counts just the changes that come once the page is
        // closing.
        QSignalSpy changes(state.get(), &ProfilePickerScreenState::profilesChanged);
        if (destroyed)
            state.reset();
        else
            state->close();

        // The answer comes, and nothing follows it: no reload after a creation.
        const int expected = pending == "create" ? 2 : 1;
        // A creation makes two requests, the first load and the POST; a pending load makes one. A
        // third request after a creation would be the reload that must not happen.
        QVERIFY(QTest::qWaitFor([&] { return f.api.server.requests().size() >= expected; }, 3000));
        // Longer than the 300 ms delay, so the held answer has had time to arrive before the
        // checks below.
        QTest::qWait(500);
        QCOMPARE(f.api.server.requests().size(), expected);
        if (!destroyed) {
            // The dropped answer does not even end the loading state; the page stays exactly as it
            // was left.
            QVERIFY(state->isLoading());
            QCOMPARE(namesOf(state->profiles()), shown);
            QCOMPARE(changes.size(), 0);
        }
        // Neither close() nor destruction reports a result through the page closer.
        QVERIFY(closedWith.isEmpty());
    }
};

// Runs the tests with an event loop but without a GUI application, as the state needs no window.
QTEST_GUILESS_MAIN(TestProfilePickerState)
#include "tst_profile_picker_state.moc"
