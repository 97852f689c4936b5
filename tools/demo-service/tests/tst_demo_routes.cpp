// The demo service over HTTP, started in-process on a free port.

#include "demo_service.h"
#include "image_painter.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <thread>

using namespace kavex::demo;

namespace {

// The value that goes out as X-API-Token. It has to equal the one the service accepts: /api/genres
// answers 401 to a different value and to none.
const char *kAccess = "kavex_sec_0123456789abcdef0123456789abcdef";

// Runs a service on its own thread for as long as the object lives. Tests keep it as a local, so
// the service is also stopped when a failed QCOMPARE returns from the test early.
class RunningService {
public:
    explicit RunningService(ServiceOptions options)
        : m_service(options)
        , m_demoToken(options.demoToken.toStdString()) {
        QString error;
        QVERIFY2(m_service.loadState(&error), qPrintable(error));
        // Binding happens on the calling thread before the worker starts, so the port is already
        // settled when port() or client() reads it, and no lock is needed.
        m_port = m_service.bind();
        // The lambda keeps a pointer to this object, which therefore must stay at its address
        // while the thread runs. The std::thread member rules out copying.
        m_thread = std::thread([this] { m_service.run(); });
    }
    ~RunningService() {
        // stop() has to come before join(): join() waits for run() to return, and in the other
        // order nothing would have told it to end. The members are destroyed after the join, so
        // the thread does not outlive the service it uses.
        m_service.stop();
        m_thread.join();
    }

    int port() const { return m_port; }

    // A client that sends the API key and, unless told otherwise, the demo session token.
    httplib::Client client(bool signedIn = true) const {
        httplib::Client c("127.0.0.1", m_port);
        httplib::Headers headers = {{"X-API-Token", kAccess}};
        if (signedIn)
            headers.emplace("Authorization", "Bearer " + m_demoToken);
        // This replaces the default headers as a whole. Tests rely on it: passing {} later drops
        // the API key as well, and a test that sets another bearer token has to repeat
        // X-API-Token.
        c.set_default_headers(headers);
        return c;
    }

private:
    DemoService m_service;
    std::string m_demoToken;
    int m_port = 0;
    std::thread m_thread;
};

// Needs a request that got a response, as a connection error leaves nothing behind result->. A
// body that is not a JSON object gives an empty object, so a later value() comparison fails
// instead of crashing.
QJsonObject object(const httplib::Result &result) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(result->body)).object();
}

// The text is UTF-8, so names such as "Lucía" reach the service as they would from a real client.
std::string json(const QJsonObject &body) {
    return QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

class TestDemoRoutes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot once before the tests, then the tests in the order declared here. A
    // slot ending in _data is not a test itself: it supplies the rows for the slot that shares its
    // name.
    void initTestCase();
    void aTakenPortIsRefused();
    void apiNeedsTheAccessValue();
    void scriptedAnswersReplaceTheRealOnes();
    void controlRoutesAnswerOnlyThisMachinesOwnPages_data();
    void controlRoutesAnswerOnlyThisMachinesOwnPages();
    void scriptedAnswersAreBounded_data();
    void scriptedAnswersAreBounded();
    void mediaRangesAreServedExactly();
    void deviceCodeConfirmedOnThePageSignsIn();
    void profileLimits();
    void historyKeepsOneEntryPerTitleAndRemovesByLink();
    void stateSurvivesARestart();
    void stateFileIsReadableByItsOwnerOnly();
    void picturesAreTheSameOnEveryRun();

private:
    // Shared by the tests: it holds the clip and the state files, and is removed with this object.
    // Tests that save state use different file names, so that one does not load what another left.
    QTemporaryDir m_dir;
    // The clip's bytes as written to disk, kept to compare with what the service sends.
    QByteArray m_clip;
    ServiceOptions options() const;
};

// Fields other than the media folder keep their defaults. A test that needs a fixed port or a
// state file sets it on the returned copy.
ServiceOptions TestDemoRoutes::options() const {
    ServiceOptions o;
    o.mediaDir = m_dir.path();
    return o;
}

void TestDemoRoutes::initTestCase() {
    QVERIFY(m_dir.isValid());
    // Neighbouring bytes differ and the pattern repeats after 251 bytes, so a range that starts
    // one byte off is noticed: byte 1000 is 7000 % 251 = 223, byte 1001 is 230. The 70000 bytes
    // also reach past 65536, which the closed range below makes use of.
    for (int i = 0; i < 70000; ++i)
        m_clip.append(char(i * 7 % 251));
    QFile clip(m_dir.filePath(QStringLiteral("clip720.mkv")));
    QVERIFY(clip.open(QIODevice::WriteOnly));
    // The file is closed, and its buffer flushed, when clip goes out of scope here, before a test
    // asks for it.
    clip.write(m_clip);
}

void TestDemoRoutes::aTakenPortIsRefused() {
    RunningService first(options());
    QVERIFY(first.port() > 0);
    ServiceOptions same = options();
    same.port = first.port();
    // A bare DemoService, because bind() is all that is tried: its result is checked directly and
    // no thread is started.
    DemoService second(same);
    QCOMPARE(second.bind(), -1);
}

void TestDemoRoutes::apiNeedsTheAccessValue() {
    RunningService service(options());
    httplib::Client anonymous = service.client(false);
    // client(false) still carries the API key; clearing the headers leaves a request with neither
    // key nor token.
    anonymous.set_default_headers({});
    QCOMPARE(anonymous.Get("/api/genres")->status, 401);
    anonymous.set_default_headers({{"X-API-Token", "kavex_sec_wrong"}});
    QCOMPARE(anonymous.Get("/api/genres")->status, 401);
    QCOMPARE(service.client(false).Get("/api/genres")->status, 200);
    // Signed-in routes also need a session token the service gave out.
    QCOMPARE(service.client(false).Get("/api/user/profiles")->status, 401);
    QCOMPARE(service.client(true).Get("/api/user/profiles")->status, 200);
}

void TestDemoRoutes::scriptedAnswersReplaceTheRealOnes() {
    RunningService service(options());
    auto c = service.client();
    // NaN is not valid JSON, so the body has to be passed on as text. Parsing it and writing it
    // out again would lose it.
    const QJsonObject script{{"method", "GET"},
                             {"path", "/api/top10?kids=true"},
                             {"status", 500},
                             {"body", "{\"rating\": NaN}"},
                             {"content_type", "text/plain"},
                             {"times", 2}};
    QCOMPARE(c.Post("/__script", json(script), "application/json")->status, 200);

    // The query is no part of the match; each scripted answer is used up once played.
    for (int i = 0; i < 2; ++i) {
        const auto r = c.Get("/api/top10");
        QCOMPARE(r->status, 500);
        QCOMPARE(r->body, std::string("{\"rating\": NaN}"));
        QCOMPARE(r->get_header_value("Content-Type"), std::string("text/plain"));
    }
    // Both plays are used up, so the third request gets the real answer.
    QCOMPARE(c.Get("/api/top10")->status, 200);
    QCOMPARE(c.Post("/__script", "{\"path\":\"/api/hero\",\"times\":0,\"status\":204}",
                    "application/json")
                 ->status,
             200);
    // The script for /api/hero is still waiting at this point. Had the reset left it there, the
    // next request would get 204 instead of 200.
    QCOMPARE(c.Post("/__reset", "", "application/json")->status, 200);
    QCOMPARE(c.Get("/api/hero")->status, 200);
}

// Each refused row breaks a single condition: a wrong Host or Origin expects 403, a wrong body
// type 415. A failing row thus points to one check.
void TestDemoRoutes::controlRoutesAnswerOnlyThisMachinesOwnPages_data() {
    // "%1" stands for the service's port; an empty header is not sent.
    QTest::addColumn<QByteArray>("route");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QByteArray>("origin");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<int>("status");

    const QByteArray own = "127.0.0.1:%1";
    const QByteArray json = "application/json";
    QTest::newRow("script, a test")
        << QByteArray("/__script") << own << QByteArray() << json << 200;
    // Host names are compared without regard to case. In these rows just the header varies; the
    // connection itself goes to 127.0.0.1.
    QTest::newRow("script, localhost")
        << QByteArray("/__script") << QByteArray("LocalHost:%1") << QByteArray() << json << 200;
    QTest::newRow("script, [::1]")
        << QByteArray("/__script") << QByteArray("[::1]:%1") << QByteArray() << json << 200;
    // The page's own origin is accepted, and so is a parameter after the media type.
    QTest::newRow("script, own origin")
        << QByteArray("/__script") << own << QByteArray("http://127.0.0.1:%1")
        << QByteArray("application/json; charset=utf-8") << 200;
    // A foreign name can be made to resolve to the loopback address. The connection then arrives
    // locally, but the browser still sends that name as Host, which is what gives it away.
    QTest::newRow("script, rebound name")
        << QByteArray("/__script") << QByteArray("attacker.example:%1") << QByteArray() << json
        << 403;
    QTest::newRow("script, other port")
        << QByteArray("/__script") << QByteArray("127.0.0.1:1") << QByteArray() << json << 403;
    // A Host without a port means the default HTTP port, which is not the one the service is bound
    // to.
    QTest::newRow("script, no port")
        << QByteArray("/__script") << QByteArray("localhost") << QByteArray() << json << 403;
    QTest::newRow("script, foreign origin")
        << QByteArray("/__script") << own << QByteArray("https://attacker.example") << json << 403;
    // Browsers send the literal text "null" for pages without a usable origin, such as sandboxed
    // frames. It is not the same as sending no Origin.
    QTest::newRow("script, opaque origin")
        << QByteArray("/__script") << own << QByteArray("null") << json << 403;
    // The port is part of an origin, so another server on the same machine counts as foreign.
    QTest::newRow("script, loopback origin on another port")
        << QByteArray("/__script") << own << QByteArray("http://localhost:1") << json << 403;
    // An HTML form on any site can post this type, multipart or plain text without asking the
    // server first. JSON from another site needs a preflight request.
    QTest::newRow("script, form") << QByteArray("/__script") << own << QByteArray()
                                  << QByteArray("application/x-www-form-urlencoded") << 415;
    QTest::newRow("script, plain text")
        << QByteArray("/__script") << own << QByteArray() << QByteArray("text/plain") << 415;
    QTest::newRow("reset, a test") << QByteArray("/__reset") << own << QByteArray() << json << 200;
    // A reset carries no body, so a missing type is accepted.
    QTest::newRow("reset, no body type")
        << QByteArray("/__reset") << own << QByteArray() << QByteArray() << 200;
    QTest::newRow("reset, rebound name")
        << QByteArray("/__reset") << QByteArray("attacker.example:%1") << QByteArray() << json
        << 403;
    QTest::newRow("reset, foreign origin")
        << QByteArray("/__reset") << own << QByteArray("http://attacker.example") << QByteArray()
        << 403;
    QTest::newRow("reset, multipart form") << QByteArray("/__reset") << own << QByteArray()
                                           << QByteArray("multipart/form-data; boundary=x") << 415;
}

void TestDemoRoutes::controlRoutesAnswerOnlyThisMachinesOwnPages() {
    QFETCH(QByteArray, route);
    QFETCH(QByteArray, host);
    QFETCH(QByteArray, origin);
    QFETCH(QByteArray, contentType);
    QFETCH(int, status);

    RunningService service(options());
    const QByteArray port = QByteArray::number(service.port());
    // replace() edits the copy that QFETCH made, so the table keeps its "%1". With port 40001,
    // "[::1]:%1" becomes "[::1]:40001"; a value without the mark stays as it is.
    httplib::Headers headers = {{"Host", host.replace("%1", port).toStdString()}};
    if (!origin.isEmpty())
        headers.emplace("Origin", origin.replace("%1", port).toStdString());
    // Built without service.client(), so it sends neither key nor token: the control routes are
    // judged by the row's headers alone.
    httplib::Client caller("127.0.0.1", service.port());
    // The real route does not answer 418, so that status shows that the script was played.
    const std::string script = R"({"path":"/api/genres","status":418,"times":0})";
    const bool reset = route == "/__reset";
    // A reset row needs a queued script, or there would be nothing to tell a refused reset from
    // one that worked.
    if (reset)
        QCOMPARE(service.client().Post("/__script", script, "application/json")->status, 200);

    const auto answer = caller.Post(route.constData(), headers, reset ? std::string() : script,
                                    contentType.toStdString().c_str());
    // A failed connection gives an empty result, which has to be caught before answer-> is used.
    QVERIFY(answer);
    QCOMPARE(answer->status, status);
    // A refused script is not queued, and a refused reset leaves the queue as it was.
    const bool scripted = reset ? status != 200 : status == 200;
    QCOMPARE(service.client().Get("/api/genres")->status, scripted ? 418 : 200);
}

// Rows come in pairs, the largest accepted value and the next one up: 60000 and 60001 ms, 1048576
// and 1048577 characters.
void TestDemoRoutes::scriptedAnswersAreBounded_data() {
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<qsizetype>("bodySize");
    QTest::addColumn<int>("status");
    QTest::newRow("a minute") << 60000 << qsizetype(0) << 200;
    QTest::newRow("over a minute") << 60001 << qsizetype(0) << 400;
    QTest::newRow("a mebibyte") << 0 << qsizetype(1 << 20) << 200;
    QTest::newRow("over a mebibyte") << 0 << qsizetype((1 << 20) + 1) << 400;
}

void TestDemoRoutes::scriptedAnswersAreBounded() {
    QFETCH(int, delayMs);
    QFETCH(qsizetype, bodySize);
    QFETCH(int, status);
    RunningService service(options());
    auto c = service.client();
    // Never played: a long delay would hold the test up.
    const QJsonObject script{
        {"path", "/never"}, {"delay_ms", delayMs}, {"body", QString(bodySize, u'x')}};
    // The body is all "x", so its length in characters is also its length in UTF-8 bytes.
    QCOMPARE(c.Post("/__script", json(script), "application/json")->status, status);
}

void TestDemoRoutes::mediaRangesAreServedExactly() {
    RunningService service(options());
    auto c = service.client(false);
    const qint64 size = m_clip.size();

    // Without an end the range runs to the last byte, 69999, giving "bytes 1000-69999/70000".
    auto open = c.Get("/media/clip720.mkv", {{"Range", "bytes=1000-"}});
    QCOMPARE(open->status, 206);
    QCOMPARE(open->body, m_clip.mid(1000).toStdString());
    QCOMPARE(open->get_header_value("Content-Range"),
             QStringLiteral("bytes 1000-%1/%2").arg(size - 1).arg(size).toStdString());
    QCOMPARE(open->get_header_value("Content-Type"), std::string("video/x-matroska"));
    QCOMPARE(open->get_header_value("Accept-Ranges"), std::string("bytes"));

    // Both ends are included: 65541 - 65530 + 1 = 12 bytes. The range lies across offset 65536,
    // where a copy made in 64 KiB blocks would have its seam.
    auto closed = c.Get("/media/clip720.mkv", {{"Range", "bytes=65530-65541"}});
    QCOMPARE(closed->status, 206);
    QCOMPARE(closed->body, m_clip.mid(65530, 12).toStdString());

    // Without a start, the number counts from the end: these are bytes 69990 to 69999.
    auto suffix = c.Get("/media/clip720.mkv", {{"Range", "bytes=-10"}});
    QCOMPARE(suffix->body, m_clip.right(10).toStdString());

    auto whole = c.Get("/media/clip720.mkv");
    QCOMPARE(whole->status, 200);
    QCOMPARE(whole->body, m_clip.toStdString());

    // The last valid start is size - 1, so a range from size itself is the nearest one that cannot
    // be met. The 416 answer still tells the client the full length.
    auto beyond = c.Get("/media/clip720.mkv",
                        {{"Range", QStringLiteral("bytes=%1-").arg(size).toStdString()}});
    QCOMPARE(beyond->status, 416);
    QCOMPARE(beyond->get_header_value("Content-Range"),
             QStringLiteral("bytes */%1").arg(size).toStdString());

    QCOMPARE(c.Get("/media/clip1080.mp4")->status, 404);
    QCOMPARE(c.Get("/media/..%2Fclip720.mkv")->status, 404);
}

// Follows both sides of the sign-in: the app asks for a code and polls with it, a browser confirms
// the code, and the app's next poll receives the session token.
void TestDemoRoutes::deviceCodeConfirmedOnThePageSignsIn() {
    RunningService service(options());
    auto app = service.client(false);
    const auto started = object(app.Post("/api/auth/activate/code", "", "application/json"));
    const QString code = started.value("code").toString();
    QVERIFY(code.startsWith(QStringLiteral("KVX-")));
    QCOMPARE(started.value("expires_in").toInt(), 900);

    const std::string check = "/api/auth/activate/check?code=" + code.toStdString();
    QCOMPARE(object(app.Get(check.c_str())).value("status").toString(), QStringLiteral("pending"));

    // The user types the code without its prefix, in lower case, on the activation page.
    httplib::Client browser = service.client(false);
    // The activation page is opened in a plain browser, so it has to work without the API key.
    browser.set_default_headers({});
    // mid(4) cuts off "KVX-", so the service has to match a code whatever its case and with the
    // prefix missing.
    const auto page = browser.Post("/activate", "code=" + code.mid(4).toLower().toStdString(),
                                   "application/x-www-form-urlencoded");
    QCOMPARE(page->status, 200);

    const QJsonObject done = object(app.Get(check.c_str()));
    QCOMPARE(done.value("status").toString(), QStringLiteral("authenticated"));
    QCOMPARE(done.value("user").toObject().value("first_name").toString(), QStringLiteral("Lucía"));
    const std::string token = done.value("token").toString().toStdString();
    QVERIFY(!token.empty());
    auto signedIn = service.client(false);
    // Uses the token just handed out instead of the demo one, so the check proves that the service
    // registered it.
    signedIn.set_default_headers({{"X-API-Token", kAccess}, {"Authorization", "Bearer " + token}});
    QCOMPARE(object(signedIn.Get("/api/auth/check")).value("authenticated").toBool(), true);

    QCOMPARE(app.Get("/api/auth/activate/check?code=KVX-0000")->status, 404);
}

void TestDemoRoutes::profileLimits() {
    RunningService service(options());
    auto c = service.client();
    auto create = [&](const char *name, bool kids) {
        return c.Post("/api/user/profiles",
                      json({{"name", name}, {"avatar", "ra_solar"}, {"is_kids", kids}}),
                      "application/json");
    };
    // The seeded account has a profile and a kids profile.
    QCOMPARE(object(create("Otro niño", true)).value("error").toString(),
             QStringLiteral("Solo puede haber un perfil de niños por cuenta"));
    QCOMPARE(create("  Tres ", false)->status, 200);
    QCOMPARE(create("Cuatro", false)->status, 200);
    // Two seeded profiles, Tres and Cuatro make four, so this one takes the fifth and last place.
    // The kids profile refused above did not use one up.
    const auto fifth = create("Cinco", false);
    QCOMPARE(fifth->status, 200);
    QCOMPARE(object(fifth).value("profile").toObject().value("name").toString(),
             QStringLiteral("Cinco"));
    const auto sixth = create("Seis", false);
    QVERIFY(sixth->status != 200);
    QVERIFY(!object(sixth).value("error").toString().isEmpty());

    // Moving the kids mark needs the old kids profile to give it up first.
    const std::string editLucia = "/api/user/profiles/p_lucia";
    const auto kidsBody = json({{"name", "Lucía"}, {"avatar", "kids_sparkle"}, {"is_kids", true}});
    // The same body is sent before and after p_ninos is deleted, so the second kids profile is the
    // sole reason for this refusal.
    QVERIFY(c.Put(editLucia.c_str(), kidsBody, "application/json")->status != 200);
    QCOMPARE(c.Delete("/api/user/profiles/p_ninos")->status, 200);
    QCOMPARE(c.Put(editLucia.c_str(), kidsBody, "application/json")->status, 200);

    const QJsonArray profiles = object(c.Get("/api/user/profiles")).value("profiles").toArray();
    QCOMPARE(profiles.size(), 4);
    // The list was fetched before the loop, so deleting on the server does not disturb the
    // iteration. Three of the four profiles go and p_lucia stays.
    for (const auto &p : profiles) {
        if (p.toObject().value("id") != QStringLiteral("p_lucia"))
            QCOMPARE(c.Delete(("/api/user/profiles/" + p.toObject().value("id").toString())
                                  .toStdString()
                                  .c_str())
                         ->status,
                     200);
    }
    // An account keeps at least one profile, so deleting the last is refused.
    QVERIFY(c.Delete(editLucia.c_str())->status != 200);
}

void TestDemoRoutes::historyKeepsOneEntryPerTitleAndRemovesByLink() {
    RunningService service(options());
    auto c = service.client();
    const char *path = "/api/user/profiles/p_lucia/history";
    auto save = [&](const char *mediaId, const char *rawUrl) {
        return c
            .Post(path,
                  json({{"mediaId", mediaId},
                        {"title", "T"},
                        {"rawUrl", rawUrl},
                        {"positionMillis", 5000},
                        {"durationMillis", 60000}}),
                  "application/json")
            ->status;
    };
    QCOMPARE(save("s01t1", "kavex:stream/s01t1/3"), 200);
    // Same title id with a new link: the entry saved just before is replaced, not joined by a
    // second.
    QCOMPARE(save("s01t1", "kavex:stream/s01t1/4"), 200);
    QCOMPARE(save("", "/dl?token=abc"), 200);
    // Two entries with an empty title id are not taken for the same title; both stay, told apart
    // by their links.
    QCOMPARE(save("", "https://t.me/c/1987650019/201"), 200);

    auto links = [&] {
        QStringList result;
        for (const auto &e : object(c.Get(path)).value("history").toArray())
            result.append(e.toObject().value("rawUrl").toString());
        return result;
    };
    // Four saves leave three entries, the latest first.
    QCOMPARE(links(), (QStringList{"https://t.me/c/1987650019/201", "/dl?token=abc",
                                   "kavex:stream/s01t1/4"}));

    // Entries without a title id are removed by their link, written into the path as it is.
    QCOMPARE(c.Delete("/api/user/profiles/p_lucia/history/https://t.me/c/1987650019/201")->status,
             200);
    // The first slash ends "history" and the second belongs to the link. In HTTP the part from "?"
    // on is a query, so the service has to count it as part of the link to find this entry.
    QCOMPARE(c.Delete("/api/user/profiles/p_lucia/history//dl?token=abc")->status, 200);
    QCOMPARE(links(), QStringList{"kavex:stream/s01t1/4"});
    QCOMPARE(c.Delete("/api/user/profiles/p_lucia/history/s01t1")->status, 200);
    QCOMPARE(links(), QStringList{});
}

void TestDemoRoutes::stateSurvivesARestart() {
    ServiceOptions o = options();
    o.statePath = m_dir.filePath(QStringLiteral("state.json"));
    {
        // The inner block ends this service before the second one loads the same file.
        RunningService first(o);
        auto c = first.client();
        QCOMPARE(c.Post("/api/user/profiles/p_lucia/watchlist",
                        json({{"_id", "m03"}, {"title", "La Ciudad Sumergida"}}),
                        "application/json")
                     ->status,
                 200);
    }
    RunningService second(o);
    const QJsonArray watchlist = object(second.client().Get("/api/user/profiles/p_lucia/watchlist"))
                                     .value("watchlist")
                                     .toArray();
    // Exactly one entry shows that loading neither lost it nor added it twice.
    QCOMPARE(watchlist.size(), 1);
    QCOMPARE(watchlist.first().toObject().value("_id").toString(), QStringLiteral("m03"));
}

void TestDemoRoutes::stateFileIsReadableByItsOwnerOnly() {
    // It holds session tokens. A file left readable by others (by an older version, or by hand)
    // is narrowed too.
    ServiceOptions o = options();
    o.statePath = m_dir.filePath(QStringLiteral("private-state.json"));
    const QByteArray path = QFile::encodeName(o.statePath);
    // Keeps just the permission bits. A missing file gives -1, which cannot be mistaken for a
    // mode.
    auto mode = [&] {
        struct stat info {};
        return ::stat(path.constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
    };
    auto addToWatchlist = [](RunningService &service) {
        return service.client()
            .Post("/api/user/profiles/p_lucia/watchlist", json({{"_id", "m03"}, {"title", "T"}}),
                  "application/json")
            ->status;
    };
    {
        RunningService first(o);
        QCOMPARE(addToWatchlist(first), 200);
    }
    QCOMPARE(mode(), 0600);
    QVERIFY(::chmod(path.constData(), 0644) == 0);
    {
        RunningService second(o);
        // Checked before anything is saved, so starting up on an existing file is enough to narrow
        // it. The check after the block covers the save that follows.
        QCOMPARE(mode(), 0600);
        QCOMPARE(addToWatchlist(second), 200);
    }
    QCOMPARE(mode(), 0600);
}

void TestDemoRoutes::picturesAreTheSameOnEveryRun() {
    // Two painters, so that equal bytes cannot come from one of them remembering its earlier
    // picture.
    ImagePainter one;
    ImagePainter two;
    const auto a = one.picture(ImagePainter::Kind::Poster, "p", "Espada del Alba", "Temporada 1");
    const auto b = two.picture(ImagePainter::Kind::Poster, "p", "Espada del Alba", "Temporada 1");
    const auto other =
        two.picture(ImagePainter::Kind::Poster, "q", "Reino de Dragones", "Temporada 1");
    QCOMPARE(a.bytes, b.bytes);
    QVERIFY(a.bytes != other.bytes);
    QCOMPARE(QByteArray(a.contentType), QByteArray("image/jpeg"));
    // Data that cannot be decoded gives an empty image, so the size check also proves that the
    // bytes are a real JPEG.
    QCOMPARE(QImage::fromData(a.bytes, "JPEG").size(), QSize(400, 600));
    const auto avatar = one.picture(ImagePainter::Kind::Avatar, "a", "Lucía", {});
    QCOMPARE(QImage::fromData(avatar.bytes, "PNG").size(), QSize(256, 256));
}

// Supplies main(), which creates the application object before the slots run. The .moc file is
// included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestDemoRoutes)
#include "tst_demo_routes.moc"
