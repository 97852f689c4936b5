/*
 * Checks how account and profile records are read from the service's JSON, mostly with values of
 * the wrong type or missing. The reader has to give a usable record in those cases, so the rows
 * pin the fallback values. Profiles are also written back and read again, and the avatar presets
 * are checked for order, colours and lookup. The _data methods supply rows that Qt Test feeds one
 * by one to the method of the same name.
 */
#include "data/models/account_profile.h"
#include "data/models/user_profile.h"

#include <QJsonDocument>
#include <QTest>

using namespace kavex;

namespace {

// Text that is not valid JSON gives an empty object here, so a typo in a test's literal looks the
// same as missing keys.
QJsonObject object(const char *json) {
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Passed in as the current time, which makes the creation date fallback a fixed value that can be
// compared exactly.
const QDateTime kNow(QDate(2025, 3, 5), QTime(12, 0));

} // namespace

class TestAccountRecords : public QObject {
    Q_OBJECT

private slots:
    void userId_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("userId");

        QTest::addRow("integer") << QByteArray(R"({"user_id": 42})") << qint64(42);
        // Larger than 4294967295, the top of an unsigned 32-bit integer, so the row fails if the
        // id is narrowed anywhere on the way.
        QTest::addRow("large integer")
            << QByteArray(R"({"user_id": 5000000000})") << qint64(5000000000);
        QTest::addRow("text") << QByteArray(R"({"user_id": "42"})") << qint64(42);
        // A fraction is refused as a whole and gives 0; it is not cut down to 42. The text "42a"
        // below is treated the same way, with no use made of its leading digits.
        QTest::addRow("fraction") << QByteArray(R"({"user_id": 42.5})") << qint64(0);
        QTest::addRow("text not whole") << QByteArray(R"({"user_id": "42a"})") << qint64(0);
        QTest::addRow("boolean") << QByteArray(R"({"user_id": true})") << qint64(0);
        QTest::addRow("null") << QByteArray(R"({"user_id": null})") << qint64(0);
        QTest::addRow("missing") << QByteArray("{}") << qint64(0);
    }

    void userId() {
        QFETCH(QByteArray, json);
        QFETCH(qint64, userId);
        QCOMPARE(UserProfile::fromJson(object(json.constData())).userId, userId);
    }

    void userTexts() {
        // A null first name counts as missing and gets the default name, while the other texts
        // default to empty.
        const UserProfile empty = UserProfile::fromJson(object(R"({"first_name": null})"));
        QCOMPARE(empty.firstName, QStringLiteral("Usuario"));
        QCOMPARE(empty.username, QString());
        QCOMPARE(empty.photoUrl, QString());

        const UserProfile numeric = UserProfile::fromJson(
            object(R"({"first_name": 7, "username": "ana", "photo_url": ""})"));
        // A number where text is expected is turned into its digits, not replaced by the default.
        QCOMPARE(numeric.firstName, QStringLiteral("7"));
        QCOMPARE(numeric.username, QStringLiteral("ana"));
    }

    void profileDefaults() {
        const AccountProfile profile = AccountProfile::fromJson({}, kNow);
        QCOMPARE(profile.id, QStringLiteral("p_default"));
        QCOMPARE(profile.name, QStringLiteral("Usuario"));
        QCOMPARE(profile.avatar, QStringLiteral("horus_gold"));
        QCOMPARE(profile.isKids, false);
        QCOMPARE(profile.createdAt, kNow);
        // A numeric id is kept as text, so 12 becomes "12" and does not fall back to "p_default".
        QCOMPARE(AccountProfile::fromJson(object(R"({"id": 12})"), kNow).id, QStringLiteral("12"));
    }

    // The flag has no lenient reading: the text "true" and the number 1, which other fields might
    // convert, both leave the profile as a regular one.
    void kidsFlagOnlyFromBooleanTrue_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("isKids");

        QTest::addRow("true") << QByteArray(R"({"is_kids": true})") << true;
        QTest::addRow("text true") << QByteArray(R"({"is_kids": "true"})") << false;
        QTest::addRow("one") << QByteArray(R"({"is_kids": 1})") << false;
        QTest::addRow("false") << QByteArray(R"({"is_kids": false})") << false;
    }

    void kidsFlagOnlyFromBooleanTrue() {
        QFETCH(QByteArray, json);
        QFETCH(bool, isKids);
        QCOMPARE(AccountProfile::fromJson(object(json.constData()), kNow).isKids, isKids);
    }

    void createdAt_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QDateTime>("createdAt");

        QTest::addRow("UTC") << QByteArray(R"({"created_at": "2024-01-02T03:04:05.678Z"})")
                             << QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 678), Qt::UTC);
        QTest::addRow("no zone is local") << QByteArray(R"({"created_at": "2024-01-02T03:04:05"})")
                                          << QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5));
        // Neither unreadable text nor a number is taken as a date. The number row shows that
        // 1700000000 is not read as a timestamp but replaced by the fallback.
        QTest::addRow("unparseable") << QByteArray(R"({"created_at": "ayer"})") << kNow;
        QTest::addRow("number") << QByteArray(R"({"created_at": 1700000000})") << kNow;
    }

    void createdAt() {
        QFETCH(QByteArray, json);
        QFETCH(QDateTime, createdAt);
        QCOMPARE(AccountProfile::fromJson(object(json.constData()), kNow).createdAt, createdAt);
    }

    void profileRoundTrip() {
        const AccountProfile profile = AccountProfile::fromJson(
            object(R"({"id": "p1", "name": "Ana", "avatar": "ra_solar", "is_kids": true,
                       "created_at": "2024-01-02T03:04:05.678Z"})"),
            kNow);
        const QJsonObject json = profile.toJson();
        // QJsonObject returns its keys sorted, so this list is alphabetical whatever order
        // toJson() writes them in.
        QCOMPARE(json.keys(), (QStringList{"avatar", "created_at", "id", "is_kids", "name"}));
        QCOMPARE(json.value("is_kids"), QJsonValue(true));
        // The fallback is an invalid date on purpose: a created_at lost in writing cannot be
        // hidden by kNow standing in for it.
        QCOMPARE(AccountProfile::fromJson(json, QDateTime()), profile);
    }

    void presets() {
        const QList<ProfileAvatarPreset> &all = ProfileAvatarPreset::all();
        QStringList ids;
        for (const ProfileAvatarPreset &preset : all)
            ids << preset.id;
        // The order is part of the check, because the lines below pick presets by position. A
        // failed QCOMPARE leaves the test at once, so at(6) is not reached with a shorter list.
        QCOMPARE(ids, (QStringList{"horus_gold", "amun_cyan", "anubis_purple", "bastet_pink",
                                   "osiris_emerald", "ra_solar", "kids_sparkle"}));
        QCOMPARE(all.at(1).displayName, QStringLiteral("Amun Neón"));
        QCOMPARE(all.at(1).colors[0], QColor(0x00, 0xE5, 0xFF));
        QCOMPARE(all.at(6).colors[2], QColor(0x10, 0xE7, 0xFF));
        for (const ProfileAvatarPreset &preset : all) {
            QCOMPARE(preset.isKids, preset.id == QLatin1String("kids_sparkle"));
            QVERIFY(!preset.icon.isEmpty());
            // Full opacity is asked of each colour, which catches one built with a stray alpha
            // component.
            for (const QColor &color : preset.colors)
                QCOMPARE(color.alpha(), 255);
        }
    }

    void presetById_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("presetId");

        QTest::addRow("known") << "bastet_pink"
                               << "bastet_pink";
        QTest::addRow("kids") << "kids_sparkle"
                              << "kids_sparkle";
        QTest::addRow("unknown") << "unknown"
                                 << "horus_gold";
        QTest::addRow("empty") << ""
                               << "horus_gold";
        // Lookup is case sensitive: "RA_SOLAR" does not find "ra_solar" and gets the same fallback
        // as an unknown id.
        QTest::addRow("exact case only") << "RA_SOLAR"
                                         << "horus_gold";
    }

    void presetById() {
        QFETCH(QString, id);
        QFETCH(QString, presetId);
        QCOMPARE(AccountProfile::getPresetById(id).id, presetId);
        // The static lookup and the profile's own preset() must agree, also for an avatar id that
        // no preset has.
        AccountProfile profile;
        profile.avatar = id;
        QCOMPARE(profile.preset().id, presetId);
    }
};

QTEST_GUILESS_MAIN(TestAccountRecords)
#include "tst_account_records.moc"
