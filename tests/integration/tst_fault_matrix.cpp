// Broken answers against every group of the service client and the picture download: each call
// gives its quiet failure value, the device's stores keep what they held, and no credential
// follows a redirect to another origin.
//
// Every answer of the main server below carries a body that would succeed if the client took
// it as it came (the "clean" row of each group shows that it does), so only the fault can make
// a call fail. A redirect points at a second server that answers successfully too.

#include "data/services/api_service.h"
#include "data/services/image_fetch.h"
#include "data/services/image_loader_service.h"
#include "data/services/profile_service.h"
#include "data/services/watch_history_service.h"
#include "data/services/watchlist_service.h"
#include "picture_fixtures.h"
#include "store_test_fixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace kavex;
using namespace kavex::test;
using namespace std::chrono_literals;

namespace {

enum class Group { Catalog, Detail, Stream, History, Watchlist, Profiles, Devices, Auth, Image };
enum class Fault {
    None,
    // No fault: deflate, its Content-Length the compressed size. A short body compresses to
    // more bytes than it has, so a length check against the compressed size would fail it.
    Compressed,
    DeclaredTooLarge,   // Content-Length over the limit, a small body behind it
    TooLargeUntilClose, // no Content-Length, more than the limit before the server closes
    TooLargeChunked,    // chunked, more than the limit in its chunks
    // Part of the declared body, then RST. Qt may finish such a reply without an error (in
    // about half the runs here: the reset is reported only after the finish).
    ResetMidBody,
    ShorterThanDeclared, // part of the declared body, then an orderly close
    NotUtf8,
    DeepNesting,           // 100 000 nested arrays
    RedirectToAnotherPort, // same host, another port: another origin
    RedirectToAnotherHost, // 127.0.0.2
    RedirectLoop,          // back to the same URL, for ever
};

} // namespace

Q_DECLARE_METATYPE(Group)
Q_DECLARE_METATYPE(Fault)

namespace {

const QByteArray kMarker = R"("Uno")"; // a text in every JSON answer, for the text faults

/// The answer each group's call takes as a success.
QByteArray goodAnswer(Group group) {
    switch (group) {
    case Group::Catalog:
        return R"([{"id": "m1", "title": "Uno", "type": "movie"}])";
    case Group::Detail:
        return R"({"id": "m1", "title": "Uno", "type": "movie"})";
    case Group::Stream:
        return R"({"title": "Uno", "stream_url": "https://cdn.example/uno.m3u8"})";
    case Group::History:
        return R"({"history": [{"mediaId": "x9", "title": "Uno", "rawUrl": "kavex:stream/x9/1",)"
               R"( "positionMillis": 600000, "durationMillis": 3600000}]})";
    case Group::Watchlist:
        return R"({"watchlist": [{"id": "w9", "title": "Uno", "type": "movie"}]})";
    case Group::Profiles:
        return R"({"profiles": [{"id": "p7", "name": "Uno"}]})";
    case Group::Devices:
        return R"({"success": true, "message": "Uno"})";
    case Group::Auth:
        return R"({"authenticated": true, "status": "authenticated", "token": "tok-new",)"
               R"( "user": {"user_id": 42, "first_name": "Uno"}})";
    case Group::Image:
        return pngBytes(QSize(12, 8));
    }
    return {};
}

ScriptedResponse goodResponse(Group group) {
    ScriptedResponse response = ScriptedResponse::json(200, goodAnswer(group));
    if (group == Group::Image)
        response.headers = {{"Content-Type", "image/png"}};
    return response;
}

ScriptedResponse redirectTo(const QString &url) {
    ScriptedResponse response;
    // 307 keeps the method and the body, which may hold the session token.
    response.status = 307;
    response.headers = {{"Location", url.toUtf8()}};
    return response;
}

/// The main server's answer to `request` with `fault` in it.
ScriptedResponse faultyResponse(Fault fault, Group group, const RecordedRequest &request,
                                const QString &ownBase, const QString &elsewhereBase) {
    const qint64 limit = group == Group::Image ? kMaxImageBytes : kMaxServiceBodyBytes;
    ScriptedResponse response = goodResponse(group);
    QByteArray &body = response.body;
    switch (fault) {
    case Fault::None:
        break;
    case Fault::Compressed:
        body = qCompress(body).mid(4); // the zlib stream without Qt's length prefix
        response.headers.append({"Content-Encoding", QByteArray("deflate")});
        break;
    case Fault::DeclaredTooLarge:
        response.headers.append({"Content-Length", QByteArray::number(limit + 1)});
        break;
    case Fault::TooLargeUntilClose:
    case Fault::TooLargeChunked:
        // Trailing spaces keep a JSON answer valid: only its size is wrong.
        body += QByteArray(limit + 1024 * 1024 - body.size(), ' ');
        response.closeAfterBody = fault == Fault::TooLargeUntilClose;
        response.chunked = fault == Fault::TooLargeChunked;
        response.trickleBytes = 1024 * 1024;
        response.trickleInterval = 10ms;
        break;
    case Fault::ResetMidBody: {
        const qsizetype whole = body.size();
        body += QByteArray(64 * 1024, ' ');
        response.resetAfterBytes = whole + 32 * 1024; // all the JSON, part of the declared rest
        break;
    }
    case Fault::ShorterThanDeclared:
        response.headers.append({"Content-Length", QByteArray::number(body.size() + 64)});
        response.closeAfterBody = true;
        break;
    case Fault::NotUtf8:
        body.replace(kMarker, QByteArray("\"U\xFFno\""));
        break;
    case Fault::DeepNesting:
        body.replace(kMarker, QByteArray(100000, '[') + QByteArray(100000, ']'));
        break;
    case Fault::RedirectToAnotherPort:
    case Fault::RedirectToAnotherHost:
        return redirectTo(elsewhereBase + QString::fromUtf8(request.target));
    case Fault::RedirectLoop:
        return redirectTo(ownBase + QString::fromUtf8(request.target));
    }
    return response;
}

const QString kProfileId = QStringLiteral("p1");

QString historyKey() {
    return QString::fromLatin1(WatchHistoryService::kStoreKey) + u'_' + kProfileId;
}

QString watchlistKey() {
    return QString::fromLatin1(WatchlistService::kStoreKey) + u'_' + kProfileId;
}

/// What the device holds that a synced or signed-in call could change.
struct Held {
    QString history;
    QString watchlist;
    QString rememberedProfile;
    std::optional<QString> activeProfile;
    std::optional<QString> token;
};

Held held(StoreTestFixture &f) {
    const auto text = [&](const QString &key) { return f.preferences.readText(key).value_or(""); };
    return {text(historyKey()), text(watchlistKey()),
            text(QString::fromLatin1(ProfileService::kActiveProfileKey)),
            ProfileService::instance().activeProfileId(), f.api.storedToken()};
}

void seedStores(StoreTestFixture &f) {
    f.activate(kProfileId);
    QJsonArray history;
    for (const QString id : {"a", "b"}) {
        WatchHistoryItem entry;
        entry.mediaId = id;
        entry.title = "Visto " + id;
        entry.rawUrl = "kavex:stream/" + id + "/1";
        entry.positionMillis = 600000;
        entry.durationMillis = 3600000;
        history.append(entry.toJson());
    }
    f.store(historyKey(), QJsonDocument(history).toJson(QJsonDocument::Compact));
    QJsonArray watchlist;
    for (const QString id : {"w1", "w2"})
        watchlist.append(QJsonObject{{"id", id}, {"title", "Guardado " + id}, {"type", "movie"}});
    f.store(watchlistKey(), QJsonDocument(watchlist).toJson(QJsonDocument::Compact));
}

const QString kSuccess = QStringLiteral("success");
const QString kFailureValue = QStringLiteral("failure value");

/// The group's call: kSuccess for the value the good answer gives, kFailureValue for the
/// documented failure value, anything else described.
QString runCall(Group group, StoreTestFixture &f, const QString &imageUrl,
                const QString &cacheRoot) {
    ApiService &api = f.api.api();
    switch (group) {
    case Group::Catalog: {
        const QList<MediaItem> items = await(api.getTop10Items());
        if (items.isEmpty())
            return kFailureValue;
        return items.size() == 1 && items[0].title == u"Uno" ? kSuccess : "other list";
    }
    case Group::Detail: {
        const std::optional<MediaItem> item = await(api.getDetail(QStringLiteral("m1")));
        if (!item)
            return kFailureValue;
        return item->title == u"Uno" ? kSuccess : "other item: " + item->title;
    }
    case Group::Stream: {
        const StreamResolution resolution =
            await(api.resolveStream(QStringLiteral("https://cdn.example/a.mkv")));
        if (resolution == unresolvedStream())
            return kFailureValue;
        return resolution.streamUrl() == u"https://cdn.example/uno.m3u8"
                   ? kSuccess
                   : "other resolution: " + resolution.streamUrl().value_or(*resolution.error);
    }
    case Group::History: {
        const QList<WatchHistoryItem> entries = await(api.getProfileHistory(kProfileId));
        await(WatchHistoryService::instance().syncWithServer());
        if (entries.isEmpty())
            return kFailureValue;
        return entries.size() == 1 && entries[0].title == u"Uno" ? kSuccess : "other history";
    }
    case Group::Watchlist: {
        const QList<MediaItem> titles = await(api.getProfileWatchlist(kProfileId));
        await(WatchlistService::instance().syncWithServer());
        if (titles.isEmpty())
            return kFailureValue;
        return titles.size() == 1 && titles[0].title == u"Uno" ? kSuccess : "other watchlist";
    }
    case Group::Profiles: {
        const QList<AccountProfile> profiles = await(api.getProfiles());
        await(ProfileService::instance().loadProfiles());
        if (profiles.isEmpty())
            return kFailureValue;
        return profiles.size() == 1 && profiles[0].name == u"Uno" ? kSuccess : "other profiles";
    }
    case Group::Devices: {
        const DeviceActionResult result = await(api.revokeDevice(QStringLiteral("d1")));
        if (result.failed())
            return kFailureValue;
        return result.value && result.value->message == u"Uno" ? kSuccess : "other result";
    }
    case Group::Auth: {
        // A signed-in check and a sign-in, which would store a new token.
        const std::optional<UserProfile> current = await(api.getCurrentUser());
        const std::optional<UserProfile> signedIn =
            await(api.validateToken(QStringLiteral("tok-new")));
        if (!current && !signedIn)
            return kFailureValue;
        return current && signedIn ? kSuccess : "only one of the two calls succeeded";
    }
    case Group::Image: {
        ImageLoaderService &loader = ImageLoaderService::instance();
        loader.configure(&f.api.network, cacheRoot, ImageLoaderSettings{5s});
        const QByteArray bytes = await(loader.loadImage(imageUrl));
        if (ImageDiskCache *disk = loader.diskCache())
            disk->waitForIdle();
        const bool kept = !loader.getFromMemory(imageUrl).isEmpty() ||
                          QFile::exists(QDir(cacheRoot).filePath(
                              "kavex_img_cache/" + ImageDiskCache::urlToFilename(imageUrl)));
        if (bytes.isEmpty())
            return kept ? "nothing given, yet something cached" : kFailureValue;
        return bytes == goodAnswer(Group::Image) && kept ? kSuccess : "other bytes";
    }
    }
    return "no call";
}

const char *groupName(Group group) {
    switch (group) {
    case Group::Catalog:
        return "catalog";
    case Group::Detail:
        return "detail";
    case Group::Stream:
        return "stream";
    case Group::History:
        return "history";
    case Group::Watchlist:
        return "watchlist";
    case Group::Profiles:
        return "profiles";
    case Group::Devices:
        return "devices";
    case Group::Auth:
        return "auth";
    case Group::Image:
        return "image";
    }
    return "";
}

} // namespace

class TestFaultMatrix : public QObject {
    Q_OBJECT

private slots:
    void brokenAnswersGiveTheFailureValue_data() {
        QTest::addColumn<Group>("group");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("succeeds");
        const QList<std::pair<Fault, const char *>> faults{
            {Fault::None, "clean"},
            {Fault::Compressed, "clean, compressed"},
            {Fault::DeclaredTooLarge, "declared too large"},
            {Fault::TooLargeUntilClose, "too large until close"},
            {Fault::TooLargeChunked, "too large chunked"},
            {Fault::ResetMidBody, "reset mid-body"},
            {Fault::ShorterThanDeclared, "shorter than declared"},
            {Fault::NotUtf8, "not UTF-8"},
            {Fault::DeepNesting, "deep nesting"},
            {Fault::RedirectToAnotherPort, "redirect to another port"},
            {Fault::RedirectToAnotherHost, "redirect to another host"},
            {Fault::RedirectLoop, "redirect loop"},
        };
        for (const Group group :
             {Group::Catalog, Group::Detail, Group::Stream, Group::History, Group::Watchlist,
              Group::Profiles, Group::Devices, Group::Auth, Group::Image}) {
            for (const auto &[fault, faultName] : faults) {
                const bool image = group == Group::Image;
                // A picture is no text; and it follows redirects to other origins, since it
                // carries no credential.
                if (image && (fault == Fault::NotUtf8 || fault == Fault::DeepNesting))
                    continue;
                const bool succeeds = fault == Fault::None || fault == Fault::Compressed ||
                                      (image && (fault == Fault::RedirectToAnotherPort ||
                                                 fault == Fault::RedirectToAnotherHost));
                QTest::addRow("%s: %s", groupName(group), faultName) << group << fault << succeeds;
            }
        }
    }

    void brokenAnswersGiveTheFailureValue() {
        QFETCH(Group, group);
        QFETCH(Fault, fault);
        QFETCH(bool, succeeds);
        StoreTestFixture f;
        seedStores(f);
        const Held before = held(f);

        ScriptedHttpServer elsewhere;
        QVERIFY(elsewhere.listen(fault == Fault::RedirectToAnotherHost
                                     ? QHostAddress(QStringLiteral("127.0.0.2"))
                                     : QHostAddress(QHostAddress::LocalHost)));
        elsewhere.setResponder([group](const RecordedRequest &) { return goodResponse(group); });
        const QString ownBase = f.api.server.baseUrl();
        f.api.server.setResponder(
            [=, elsewhereBase = elsewhere.baseUrl()](const RecordedRequest &request) {
                return faultyResponse(fault, group, request, ownBase, elsewhereBase);
            });
        QTemporaryDir cacheRoot;

        const QString outcome =
            runCall(group, f, ownBase + QStringLiteral("/poster.png"), cacheRoot.path());
        QCOMPARE(outcome, succeeds ? kSuccess : kFailureValue);

        for (const RecordedRequest &request : elsewhere.requests())
            QVERIFY2(!request.hasHeader("Authorization"), request.target.constData());
        // The service's calls follow no redirect to another origin at all: a 307 would carry
        // their bodies (sign-in and device tokens) there too.
        if (group != Group::Image)
            QCOMPARE(elsewhere.requests().size(), 0);
        if (!succeeds) {
            const Held after = held(f);
            QCOMPARE(after.history, before.history);
            QCOMPARE(after.watchlist, before.watchlist);
            QCOMPARE(after.rememberedProfile, before.rememberedProfile);
            QCOMPARE(after.activeProfile.value_or("none"), before.activeProfile.value_or("none"));
            QCOMPARE(after.token.value_or("none"), before.token.value_or("none"));
        }
    }
};

QTEST_GUILESS_MAIN(TestFaultMatrix)
#include "tst_fault_matrix.moc"
