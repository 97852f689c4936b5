// The opening command sent to libmpv: its arguments by name, the per-file header option, and
// the node tree that carries it into the engine.
#include "player/mpv_commands.h"

#include <QTest>

using namespace kavex;

namespace {

// Walks the map's parallel arrays, where values[i] belongs to keys[i], and returns a pointer into
// the tree, so the result is good only while the tree lives. The list is read without a look at
// the format: call it on a node already known to be a map.
const mpv_node *child(const mpv_node &map, const char *key) {
    for (int i = 0; i < map.u.list->num; ++i) {
        if (qstrcmp(map.u.list->keys[i], key) == 0)
            return &map.u.list->values[i];
    }
    return nullptr;
}

// A missing node and a node of another format both become a marker text, so a comparison fails
// with something readable instead of following a null pointer.
QString text(const mpv_node *node) {
    return node && node->format == MPV_FORMAT_STRING ? QString::fromUtf8(node->u.string)
                                                     : QStringLiteral("<not text>");
}

} // namespace

class TestMpvCommands : public QObject {
    Q_OBJECT

private slots:
    void loadFileNamesItsArguments_data() {
        QTest::addColumn<HttpHeaderList>("headers");
        QTest::addColumn<QString>("headerFields");
        QTest::newRow("one header")
            << HttpHeaderList{{"User-Agent", "KAVEX-Web-Stream"}} << "User-Agent: KAVEX-Web-Stream";
        QTest::newRow("two headers, in order")
            << HttpHeaderList{{"User-Agent", "KAVEX-Web-Stream"}, {"Referer", "https://k.example/"}}
            << "User-Agent: KAVEX-Web-Stream,Referer: https://k.example/";
        // The engine splits the value at commas: such a header would become two broken ones.
        QTest::newRow("a comma leaves its header out")
            << HttpHeaderList{{"Accept", "a, b"}, {"User-Agent", "K"}} << "User-Agent: K";
        // The header is dropped whole, not cleaned up. As it was the sole one, the field is left
        // empty.
        QTest::newRow("a line break leaves its header out")
            << HttpHeaderList{{"X-Evil", "a\r\nHost: other"}} << "";
        QTest::newRow("no headers") << HttpHeaderList{} << "";
    }

    void loadFileNamesItsArguments() {
        QFETCH(HttpHeaderList, headers);
        QFETCH(QString, headerFields);
        // The comma in the token must survive: the rule that drops values with commas is for
        // headers, not for the address.
        const QString url = QStringLiteral("https://cdn.example/dl?token=a,b&x=1");
        // Maps are compared whole, so an extra or missing key fails. The options entry is expected
        // even when its header field is empty.
        const QVariantMap expected{
            {"name", "loadfile"},
            {"url", url},
            {"flags", "replace"},
            {"options", QVariantMap{{"http-header-fields", headerFields}}},
        };
        QCOMPARE(loadFileCommand(url, headers), expected);
    }

    void theTreeCarriesNestedMapsAsNodes() {
        // The ü takes two bytes in UTF-8, so a tree that stored the text in another encoding would
        // fail the url comparison below.
        MpvNodeTree tree(loadFileCommand(QStringLiteral("http://h/ü.mp4"),
                                         {{"User-Agent", "KAVEX-Web-Stream"}}));
        const mpv_node &root = tree.root();
        QCOMPARE(root.format, MPV_FORMAT_NODE_MAP);
        QCOMPARE(root.u.list->num, 4);
        QCOMPARE(text(child(root, "name")), QStringLiteral("loadfile"));
        QCOMPARE(text(child(root, "url")), QStringLiteral("http://h/ü.mp4"));
        QCOMPARE(text(child(root, "flags")), QStringLiteral("replace"));
        const mpv_node *options = child(root, "options");
        // Stops the test here on null, since the next lines follow the pointer.
        QVERIFY(options);
        QCOMPARE(options->format, MPV_FORMAT_NODE_MAP);
        QCOMPARE(options->u.list->num, 1);
        QCOMPARE(text(child(*options, "http-header-fields")),
                 QStringLiteral("User-Agent: KAVEX-Web-Stream"));
    }
};

QTEST_GUILESS_MAIN(TestMpvCommands)
#include "tst_mpv_commands.moc"
