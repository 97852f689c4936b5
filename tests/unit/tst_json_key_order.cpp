// The key order of chosen objects, read from the JSON text itself.
#include "data/models/json_key_order.h"

#include <QTest>

using namespace kavex;

using KeyOrders = QHash<QString, QStringList>;

// QJsonObject sorts its keys, so the written order has to be taken from the text. The result maps
// the path of each object found under the wanted name to its keys in that order.
class TestJsonKeyOrder : public QObject {
    Q_OBJECT

private slots:
    void keysInTheOrderWritten_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<KeyOrders>("expected");

        QTest::newRow("unsorted keys")
            << QByteArray("{\"calidades\": {\"720p\": {}, \"1080p\": {}, \"480p\": {}}}")
            << KeyOrders{{"/calidades", {"720p", "1080p", "480p"}}};
        // The middle entry has no such object and so no result, but it still counts in the
        // numbering: the third entry is /items/2.
        QTest::newRow("entries of a page, by position")
            << QByteArray("{\"total\": 3, \"items\": [{\"calidades\": {\"b\": 1, \"a\": 2}}, "
                          "{\"_id\": \"x\"}, {\"_id\": \"y\", \"calidades\": {\"z\": [], "
                          "\"y\": {}}}]}")
            << KeyOrders{{"/items/0/calidades", {"b", "a"}}, {"/items/2/calidades", {"z", "y"}}};
        // With a list at the root the path starts with the index.
        QTest::newRow("bare list, white space everywhere")
            << QByteArray(" [ \n{ \"calidades\"\t:\r\n{ \"b\" : 1 , \"a\" : 2 } } ] ")
            << KeyOrders{{"/0/calidades", {"b", "a"}}};
        QTest::newRow("escaped keys")
            << QByteArray("{\"calidades\": {\"Z \\\"4K\\\"\": 1, \"caf\\u00e9\": 2, \"a\\\\b\": 3, "
                          "\"\\ud83c\\udfac\": 4, \"\\/\\b\\f\\n\\r\\t\": 5}}")
            << KeyOrders{{"/calidades", {"Z \"4K\"", "café", "a\\b", "🎬", "/\b\f\n\r\t"}}};
        QTest::newRow("the key itself escaped")
            << QByteArray("{\"calidad\\u0065s\": {\"b\": 1, \"a\": 2}}")
            << KeyOrders{{"/calidades", {"b", "a"}}};
        // Brackets and escaped quotes inside texts must not count as structure. Taken for real,
        // the } in "a}b" would close the object early and 1080p would be lost.
        QTest::newRow("nested values and brackets in texts")
            << QByteArray("{\"calidades\": {\"720p\": {\"partes\": [\"a}b\", \"{\", \"\\\"]\"], "
                          "\"x\": {\"y\": [1, -2.5e3, true, null, {\"z\": \"}\"}]}}, "
                          "\"1080p\": null}}")
            << KeyOrders{{"/calidades", {"720p", "1080p"}}};
        // The name inside the title is plain text and must not match. The object nested below
        // another match is reported too, under its own longer path.
        QTest::newRow("the key's name as a text, and nested under the key")
            << QByteArray("{\"title\": \"\\\"calidades\\\": {\\\"z\\\": 1}\", \"calidades\": "
                          "{\"b\": {\"calidades\": {\"y\": 1, \"x\": 2}}, \"a\": 1}}")
            << KeyOrders{{"/calidades", {"b", "a"}}, {"/calidades/b/calidades", {"y", "x"}}};
        // "/" separates the steps of a path, so inside a name it is written ~1, and "~" itself
        // becomes ~0: a/b~c turns into a~1b~0c.
        QTest::newRow("path names escaped as JSON Pointer")
            << QByteArray("{\"a/b~c\": {\"calidades\": {\"k\": 1}}}")
            << KeyOrders{{"/a~1b~0c/calidades", {"k"}}};
        // An empty object has an entry with an empty list, which differs from having no entry.
        QTest::newRow("an empty object")
            << QByteArray("{\"calidades\": {}}") << KeyOrders{{"/calidades", {}}};
        // A list or a text under the wanted name has no keys to order, so it is passed over
        // without making the document invalid.
        QTest::newRow("not an object")
            << QByteArray("{\"calidades\": [\"b\", \"a\"], \"x\": {\"calidades\": \"b\"}}")
            << KeyOrders{};
        // With b written twice its place is ambiguous. Just that object is left out; the second
        // one in the same document is still reported.
        QTest::newRow("a key named twice is left out")
            << QByteArray("[{\"calidades\": {\"b\": 1, \"a\": 1, \"b\": 2}}, "
                          "{\"calidades\": {\"d\": 1, \"c\": 1}}]")
            << KeyOrders{{"/1/calidades", {"d", "c"}}};
        QTest::newRow("a scalar document") << QByteArray("42") << KeyOrders{};

        // Valid text that the following rows cut, extend or wrap. Nothing at all may come back
        // from a broken document.
        const QByteArray good = "{\"calidades\": {\"b\": 1, \"a\": 2}}";
        QTest::newRow("empty") << QByteArray() << KeyOrders{};
        // Just the outermost brace is missing, and the wanted object is already complete. It is
        // still not reported, so results count only once the whole text has been read.
        QTest::newRow("cut short") << good.left(good.size() - 1) << KeyOrders{};
        QTest::newRow("cut inside a text") << good.left(18) << KeyOrders{};
        QTest::newRow("trailing text") << good + " {}" << KeyOrders{};
        QTest::newRow("brackets that do not match")
            << QByteArray("{\"calidades\": {\"b\": 1, \"a\": [2}}]") << KeyOrders{};
        QTest::newRow("no colon") << QByteArray("{\"calidades\" {\"b\": 1}}") << KeyOrders{};
        QTest::newRow("no comma") << QByteArray("{\"calidades\": {\"b\": 1 \"a\": 2}}")
                                  << KeyOrders{};
        QTest::newRow("trailing comma")
            << QByteArray("{\"calidades\": {\"b\": 1, \"a\": 2,}}") << KeyOrders{};
        QTest::newRow("key that is not a text")
            << QByteArray("{\"calidades\": {b: 1}}") << KeyOrders{};
        QTest::newRow("unknown escape")
            << QByteArray("{\"calidades\": {\"\\x41\": 1}}") << KeyOrders{};
        QTest::newRow("short unicode escape")
            << QByteArray("{\"calidades\": {\"\\u00e\": 1}}") << KeyOrders{};
        // The first half of a surrogate pair without its second half is no character.
        QTest::newRow("lone surrogate")
            << QByteArray("{\"calidades\": {\"\\ud83c\": 1}}") << KeyOrders{};
        // The C++ literal puts a real line break into the key; JSON wants control characters
        // escaped.
        QTest::newRow("control character in a text")
            << QByteArray("{\"calidades\": {\"a\nb\": 1}}") << KeyOrders{};
        QTest::newRow("missing value") << QByteArray("{\"calidades\": {\"b\": }}") << KeyOrders{};
        // The brackets match and the core is valid, so the depth of 2000 lists is the sole reason
        // for refusal.
        QTest::newRow("deeper than any service body")
            << QByteArray(2000, '[') + good + QByteArray(2000, ']') << KeyOrders{};
    }

    void keysInTheOrderWritten() {
        QFETCH(QByteArray, text);
        QFETCH(KeyOrders, expected);
        const KeyOrders found = jsonObjectKeyOrders(text, QLatin1StringView("calidades"));
        // Compares the numbers of paths first, because the loop below looks up the expected ones
        // and would not notice an extra path.
        QCOMPARE(found.keys().size(), expected.size());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            // Needed before the comparison: value() gives an empty list for a missing path, which
            // would pass for the row that expects an empty object. On failure the path is printed.
            QVERIFY2(found.contains(it.key()), qPrintable(it.key()));
            QCOMPARE(found.value(it.key()), it.value());
        }
    }
};

QTEST_GUILESS_MAIN(TestJsonKeyOrder)
#include "tst_json_key_order.moc"
