// Turning stream links into playable URLs.

#include "api_test_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace kavex;
using namespace kavex::test;

// JSON bodies write "/" as "\/" in URLs: moc takes a "//" inside a raw string for a comment.

class TestApiStream : public QObject {
    Q_OBJECT

private slots:
    // A link to /dl with a token is already playable. The relative one is trimmed and put behind
    // the base URL, the absolute one is returned unchanged.
    void downloadLinksNeedNoRequest() {
        ApiTestFixture f;
        QCOMPARE(await(f.api().resolveStream(QStringLiteral("  /dl?token=xyz \n"))).value,
                 std::optional<QString>(f.server.baseUrl() + "/dl?token=xyz"));
        QCOMPARE(await(f.api().resolveStream(QStringLiteral("https://cdn.example/dl?token=a"))),
                 StreamResolution::success(QStringLiteral("https://cdn.example/dl?token=a")));
        // Two links were resolved, yet the server saw nothing.
        QVERIFY(f.server.requests().isEmpty());
    }

    // Absolute http and https links pass unchanged, and paths are joined to the base URL with
    // exactly one slash, whether or not they bring their own. "{base}" is a placeholder because
    // the server's address is known only once the fixture exists.
    void serviceResolution_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected"); // "" for the failure record; base URL prefixed
        QTest::addRow("relative") << QByteArray(R"({"stream_url": "/media/1.mkv"})")
                                  << "{base}/media/1.mkv";
        QTest::addRow("absolute") << QByteArray(R"({"stream_url": "https:\/\/cdn.example/1.mkv"})")
                                  << "https://cdn.example/1.mkv";
        QTest::addRow("tolerant decoding")
            << QByteArray(R"({"size": NaN, "stream_url": "https:\/\/cdn.example/2.mkv"})")
            << "https://cdn.example/2.mkv";
        // Another scheme is refused rather than taken for a relative path.
        QTest::addRow("not http") << QByteArray(R"({"stream_url": "file:\/\/\/etc/passwd"})") << "";
        QTest::addRow("relative without slash")
            << QByteArray(R"({"stream_url": "media/1.mkv"})") << "{base}/media/1.mkv";
        // There is no slash after the colon here, so looking for "://" alone would let this
        // through as a relative path. The line break lies outside the JSON string and is plain
        // whitespace.
        QTest::addRow("javascript") << QByteArray(R"({"stream_url": "javascript:alert"
    })") << "";
        // Begins with the letters "http" but has another scheme, so a bare prefix test would not
        // be enough.
        QTest::addRow("http-like scheme")
            << QByteArray(R"({"stream_url": "httpx:\/\/cdn.example/1.mkv"})") << "";
        QTest::addRow("empty") << QByteArray(R"({"stream_url": ""})") << "";
        // The link has to sit under "stream_url" in an object; a list holding a good link resolves
        // to nothing.
        QTest::addRow("bare list") << QByteArray(R"(["https:\/\/cdn.example/1.mkv"])") << "";
    }

    void serviceResolution() {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        ApiTestFixture f;
        f.signIn(QStringLiteral("tok-s"));
        f.server.enqueue(200, body);
        const StreamResolution resolution =
            await(f.api().resolveStream(QStringLiteral(" magnet:x y&z ")));
        // Done before the comparison; an empty expectation has no placeholder and stays empty,
        // which selects the unresolved record below.
        expected.replace(QStringLiteral("{base}"), f.server.baseUrl());
        QCOMPARE(resolution,
                 expected.isEmpty() ? unresolvedStream() : StreamResolution::success(expected));
        // Not a Telegram message link: exactly one request.
        QCOMPARE(f.server.requests().size(), 1);
        const RecordedRequest request = f.server.lastRequest();
        QCOMPARE(request.target, QByteArray("/api/stream?url=magnet%3Ax%20y%26z"));
        // The names are asked for in another order than the expected list, so the result reflects
        // the order in the request and not that of the argument.
        QCOMPARE(request.headerOrder({"Authorization", "Accept", "User-Agent", "X-API-Token"}),
                 (QList<QByteArray>{"Accept", "User-Agent", "X-API-Token", "Authorization"}));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-s"));
    }

    // The first answer gives no link in three ways: by status, by null and by an empty text. A
    // bare chat number gets "-100" in front, 777 becoming -100777, while a number that already has
    // a minus sign is kept, as -55 shows.
    void telegramLinkAfterAFailedResolution_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("chat");
        QTest::addRow("404, bare chat") << 404 << QByteArray("{}") << "https://t.me/c/777/42"
                                        << "-100777";
        // The link is found inside other text, and the "?single" after the message number is left
        // out of the exchange.
        QTest::addRow("null stream_url") << 200 << QByteArray(R"({"stream_url": null})")
                                         << "see https://t.me/c/-100777/42?single"
                                         << "-100777";
        QTest::addRow("negative chat kept")
            << 200 << QByteArray(R"({"stream_url": ""})") << "https://t.me/c/-55/42"
            << "-55";
    }

    void telegramLinkAfterAFailedResolution() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, link);
        QFETCH(QString, chat);
        ApiTestFixture f;
        // The answers are used in order: the first goes to the stream request, the second to the
        // token exchange that follows its failure.
        f.server.enqueue(status, body);
        // Infinity is no strict JSON, so the exchange has to be decoded as tolerantly as the
        // stream answer.
        f.server.enqueue(200, R"({"token": "dl-tok", "n": Infinity})");
        const StreamResolution resolution = await(f.api().resolveStream(link));
        QCOMPARE(resolution.streamUrl(),
                 std::optional<QString>(f.server.baseUrl() + "/dl?token=dl-tok"));

        // One failed resolution and one exchange; neither is repeated.
        QCOMPARE(f.server.requests().size(), 2);
        const RecordedRequest exchange = f.server.lastRequest();
        QCOMPARE(exchange.method, QByteArray("POST"));
        QCOMPARE(exchange.target, QByteArray("/token"));
        // Both ids travel as JSON strings, and 42 is the last number of the link.
        QCOMPARE(exchange.body,
                 QStringLiteral(R"({"chat_id":"%1","file_id":"42"})").arg(chat).toUtf8());
        QCOMPARE(exchange.headerOrder({"Content-Type", "Accept", "User-Agent", "X-API-Token"}),
                 (QList<QByteArray>{"Content-Type", "Accept", "User-Agent", "X-API-Token"}));
        // Without a session neither request carries a bearer header.
        QVERIFY(!exchange.hasHeader("Authorization"));
    }

    // The exchange counts only with status 200 and a token that is present and not null; the 201
    // row fails although its token is good.
    void exchangeFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addRow("no token") << 200 << QByteArray(R"({"ok": true})");
        QTest::addRow("token null") << 200 << QByteArray(R"({"token": null})");
        QTest::addRow("status 201") << 201 << QByteArray(R"({"token": "t"})");
        QTest::addRow("not json") << 200 << QByteArray("token=t");
    }

    void exchangeFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        ApiTestFixture f;
        // The 404 makes the first resolution fail, without which the exchange under test would not
        // be reached.
        f.server.enqueue(404, "{}");
        f.server.enqueue(status, body);
        QCOMPARE(await(f.api().resolveStream(QStringLiteral("https://t.me/c/1/2"))),
                 unresolvedStream());
        // Shows that the exchange was really tried, so the unresolved result comes from its
        // answer.
        QCOMPARE(f.server.requests().size(), 2);
    }

    // The token is escaped as one query value: "&" to %26, "=" to %3D, ":" to %3A, "/" to %2F and
    // "#" to %23. Left as they are, "&" would begin a second field and "#" would cut the rest off
    // as a fragment.
    void exchangedTokenCannotAddQueryFields() {
        ApiTestFixture f;
        f.server.enqueue(404, "{}");
        f.server.enqueue(200, "{\"token\": \"abc&redirect=https://evil.example#x\"}");
        QCOMPARE(
            await(f.api().resolveStream(QStringLiteral("https://t.me/c/1/2"))).value,
            std::optional<QString>(f.server.baseUrl() +
                                   "/dl?token=abc%26redirect%3Dhttps%3A%2F%2Fevil.example%23x"));
    }

    void otherHostsAreNoMessageLinks() {
        // The host is matched literally and with its case: "t.me" is not "tXme" nor "T.ME".
        ApiTestFixture f;
        // An unescaped dot in a pattern would match the "X" and set off a token exchange.
        QCOMPARE(await(f.api().resolveStream(QStringLiteral("https://tXme/c/1/2"))),
                 unresolvedStream());
        QCOMPARE(await(f.api().resolveStream(QStringLiteral("https://T.ME/c/1/2"))),
                 unresolvedStream());
        QCOMPARE(f.server.requests().size(), 2); // one resolution attempt each, no exchange
    }
};

// The guiless main creates a QCoreApplication, which gives the network code its event loop without
// needing a display.
QTEST_GUILESS_MAIN(TestApiStream)
#include "tst_api_stream.moc"
