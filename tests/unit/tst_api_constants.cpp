/*
 * Checks how service addresses are put together from a base URL, identifiers and query text.
 * Identifiers can themselves be links, so the rows concentrate on characters that would change the
 * structure of an address if left unencoded. The expected strings are written out in full, which
 * makes them the reference for the encoding.
 */
#include "core/constants/api_constants.h"

#include <QTest>

using namespace kavex;

class TestApiConstants : public QObject {
    Q_OBJECT

private slots:
    void resolveImageUrl_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // Nothing to resolve stays nothing: an empty or null path must not turn into the bare base
        // URL, which would look like an image address.
        QTest::addRow("empty") << ""
                               << "";
        QTest::addRow("null") << QString() << "";
        QTest::addRow("https") << "https://cdn.example/p.jpg"
                               << "https://cdn.example/p.jpg";
        QTest::addRow("http") << "http://cdn.example/p.jpg"
                              << "http://cdn.example/p.jpg";
        QTest::addRow("leading slash") << "/img/p.jpg"
                                       << "https://api.example/img/p.jpg";
        // The slash is added when the path lacks one, so "img/p.jpg" and "/img/p.jpg" give the
        // same address.
        QTest::addRow("no leading slash") << "img/p.jpg"
                                          << "https://api.example/img/p.jpg";
        // Only the two web schemes count as absolute.
        QTest::addRow("other scheme") << "ftp://x/p.jpg"
                                      << "https://api.example/ftp://x/p.jpg";
    }

    void resolveImageUrl() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(ApiConstants(QStringLiteral("https://api.example")).resolveImageUrl(path),
                 expected);
    }

    void identifierStaysOnePathSegment_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("segment");
        QTest::addRow("plain") << "p1"
                               << "p1";
        QTest::addRow("catalog id") << "abc123-x_y.z~"
                                    << "abc123-x_y.z~";
        // Left as they are, the slashes would split the link into several segments, "?" would
        // start a query and "#" a fragment.
        QTest::addRow("stream link") << "https://t.me/c/777/42?x=1&y=2#f"
                                     << "https%3A%2F%2Ft.me%2Fc%2F777%2F42%3Fx%3D1%26y%3D2%23f";
        // Encoding works on UTF-8 bytes, so "ñ" becomes the two bytes C3 B1. A space becomes %20,
        // since "+" means a literal plus in a path.
        QTest::addRow("spaces and accents") << "mi perfil ñ"
                                            << "mi%20perfil%20%C3%B1";
    }

    void identifierStaysOnePathSegment() {
        QFETCH(QString, id);
        QFETCH(QString, segment);
        QCOMPARE(ApiConstants::pathSegment(id), segment);
        // The endpoint encodes the identifier by itself, so callers pass it raw.
        QCOMPARE(ApiConstants::profileHistoryEndpoint(id),
                 QStringLiteral("/api/user/profiles/") + segment + QStringLiteral("/history"));
    }

    void queryComponentMatchesUriComponentEncoding_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        // These are the characters JavaScript's encodeURIComponent leaves alone.
        // QUrl::toPercentEncoding with its defaults would also encode ! * ' ( and ), so this row
        // guards that difference.
        QTest::addRow("kept") << "AZaz09-_.!~*'()"
                              << "AZaz09-_.!~*'()";
        QTest::addRow("space and ampersand") << " a&b"
                                             << "%20a%26b";
        // "+" has to become %2B, because many servers read a bare plus in a query as a space.
        QTest::addRow("reserved") << "/?#[]@$,;=+:"
                                  << "%2F%3F%23%5B%5D%40%24%2C%3B%3D%2B%3A";
        QTest::addRow("utf-8") << "acción"
                               << "acci%C3%B3n";
    }

    void queryComponentMatchesUriComponentEncoding() {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(ApiConstants::queryComponent(text), encoded);
    }

    void endpoints() {
        QCOMPARE(ApiConstants::profileWatchlistEndpoint(QStringLiteral("p2")),
                 QStringLiteral("/api/user/profiles/p2/watchlist"));
        QCOMPARE(ApiConstants::seasonsEndpoint(QStringLiteral("s1")),
                 QStringLiteral("/api/detail/s1/seasons"));
        QCOMPARE(ApiConstants::episodesEndpoint(QStringLiteral("s1")),
                 QStringLiteral("/api/detail/s1/episodes"));
        // The trailing slash of the base is dropped, so appending an endpoint that starts with "/"
        // does not give a double slash.
        QCOMPARE(ApiConstants(QStringLiteral("https://api.example/")).baseUrl(),
                 QStringLiteral("https://api.example"));
    }
};

QTEST_GUILESS_MAIN(TestApiConstants)
#include "tst_api_constants.moc"
