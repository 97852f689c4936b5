// The one-pass catalogue reader against the QJsonDocument path it stands in for: whenever it
// gives a list, that list is the one QJsonDocument's path gives for the same bytes.
#include "data/models/media_item_list_reader.h"
#include "data/services/catalog_titles.h"

#include <QTest>

using namespace kavex;

// Lets the wrapper be stored in a QVariant, as the columns of a test table are. The macro belongs
// outside any namespace, with the type's full name.
Q_DECLARE_METATYPE(kavex::MediaListWrapper)

namespace {

// Shaped like an ordinary film entry. The qualities stand in an order that is not the sorted one
// (1080p, 4K, 720p), so a reader that loses the order of the bytes gives itself away in
// readsTheOrdinaryShape.
const QByteArray kMovie =
    R"({"_id":"m1","title":"Película","year":"2019","rating":"7.5","synopsis":"Una historia.",)"
    R"("genres":["Acción","Drama"],"type":"movie","image_url":"/p/m1.jpg",)"
    R"("banner_url":"/b/m1.jpg","partes":["/x/1","/x/2"],)"
    R"("calidades":{"720p":{"partes":["a"]},"1080p":{"partes":["b"]},"4K":{"partes":[]}}})";
// Complements kMovie: the year is a number, the episode count is explicit although "partes" has
// two entries, and an unread key holds nested values that must be stepped over in full.
const QByteArray kSeason =
    R"({"_id":"s2","title":"Serie","year":2021,"type":"series","episodesTotal":12,)"
    R"("temporada":"T2","partes":["e1","e2"],"unknown":{"deep":[1,{"x":null}]}})";

// Wraps the text of an entry in a list, so that a row only has to show the entry it is about.
QByteArray entries(const QByteArray &entry) {
    return '[' + entry + ']';
}

QByteArray ordinaryList() {
    return '[' + kMovie + ',' + kSeason + ']';
}

} // namespace

class TestMediaItemListReader : public QObject {
    Q_OBJECT

private slots:
    // A row gives the bytes, the wrapper to expect and whether the one-pass reader should answer.
    // False does not mean that the text is bad JSON: the reader also declines valid input that it
    // would rather leave to the QJsonDocument path.
    void agreesWithDocument_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<MediaListWrapper>("wrapper");
        QTest::addColumn<bool>("decides"); // whether the one-pass reader settles it itself

        const auto items = MediaListWrapper::ItemsOrList;
        const auto list = MediaListWrapper::List;
        const auto results = MediaListWrapper::Results;

        // The shapes the service sends, each wrapper and where it does not fit.
        QTest::addRow("items wrapper")
            << "{\"items\":" + ordinaryList() + ",\"page\":1}" << items << true;
        // ItemsOrList takes a bare list as well as an object with "items"; the List and Results
        // rows further down are stricter.
        QTest::addRow("bare list for contents") << ordinaryList() << items << true;
        QTest::addRow("bare list for top 10") << ordinaryList() << list << true;
        QTest::addRow("results wrapper") << " {\"total\":2,\"results\":" + ordinaryList() + "}\n"
                                         << results << true;
        // A missing wrapper key is settled in one pass, whereas a key whose value is not a list,
        // as in the rows below, is handed over.
        QTest::addRow("no items key") << QByteArray(R"({"page":1})") << items << true;
        QTest::addRow("no results key") << QByteArray(R"({"total":0})") << results << true;
        QTest::addRow("empty list") << QByteArray("[ ]") << list << true;
        QTest::addRow("items not a list") << QByteArray(R"({"items":{}})") << items << false;
        QTest::addRow("results null") << QByteArray(R"({"results":null})") << results << false;
        QTest::addRow("list where results wanted") << ordinaryList() << results << false;
        QTest::addRow("object where list wanted")
            << "{\"items\":" + ordinaryList() + "}" << list << false;
        QTest::addRow("items named twice")
            << "{\"items\":" + ordinaryList() + ",\"items\":[]}" << items << false;
        QTest::addRow("escaped wrapper key")
            << "{\"\\u0069tems\":" + ordinaryList() + "}" << items << false;

        // One malformed element fails the whole list.
        QTest::addRow("number element") << "[" + kMovie + ",3]" << list << false;
        QTest::addRow("null element") << "[null," + kMovie + "]" << items << false;
        // Adding an empty QByteArray turns the literal into the type of the body column.
        QTest::addRow("list element") << "{\"results\":[[]]}" + QByteArray() << results << false;

        // Keys named twice: QJsonDocument keeps the last, which only matters for read keys.
        QTest::addRow("read key twice") << entries(R"({"title":"A","title":"B"})") << list << false;
        // Repeating a key that nobody reads cannot change the result, so this row is still decided
        // in one pass, unlike the one above.
        QTest::addRow("unread key twice")
            << entries(R"({"x":1,"x":[2],"title":"A"})") << list << true;
        QTest::addRow("escaped entry key") << entries(R"({"\u0074itle":"A"})") << list << false;

        // Texts.
        // Written without a raw literal, which moc would misread.
        QTest::addRow("escapes")
            << entries("{\"title\":\"Caf\\u00e9 \\\"x\\\" \\\\ \\/ "
                       "\\b\\f\\n\\r\\t\",\"synopsis\":\"\\ud83d\\ude00 par \\uD834\\uDD1E\"}")
            << list << true;
        // The escape stays six plain bytes in the raw literal and becomes a NUL only when decoded.
        // The text has to go on after it, so nothing may treat it as an end.
        QTest::addRow("escaped nul") << entries(R"({"title":"a\u0000b"})") << list << true;
        QTest::addRow("lone high surrogate") << entries(R"({"title":"\ud800x"})") << list << false;
        QTest::addRow("lone low surrogate") << entries(R"({"synopsis":"\udc00"})") << list << false;
        QTest::addRow("high then not low")
            << entries(R"({"title":"\ud800\u0041"})") << list << false;
        // Keys that are not read are still checked, since a fault in them can change what
        // QJsonDocument makes of the whole text.
        QTest::addRow("lone surrogate in an unread key")
            << entries(R"({"\ud800":1,"title":"A"})") << list << false;
        QTest::addRow("escape QJsonDocument tolerates")
            << entries(R"({"title":"\x"})") << list << false;
        QTest::addRow("raw control character") << entries("{\"title\":\"a\x01\"}") << list << false;
        QTest::addRow("multi-byte UTF-8")
            << entries("{\"title\":\"Acci\xC3\xB3n \xE6\x97\xA5 \xF0\x9F\x98\x80 \xEF\xBF\xBE\"}")
            << list << true;

        // Numbers where texts and counts are read.
        QTest::addRow("integers") << entries(R"({"year":2020,"rating":7,"episodesTotal":12,)"
                                             R"("seasonsTotal":3,"_id":42})")
                                  << list << true;
        // Whole values written with a point or an exponent: 8E0 is 8, 12.000 is 12 and 3e0 is 3.
        // The reader has to judge the value and not the spelling.
        QTest::addRow("whole reals") << entries(R"({"year":2020.0,"rating":8E0,)"
                                                R"("episodesTotal":12.000,"seasonsTotal":3e0})")
                                     << list << true;
        // Mixes fractions with whole values in disguise: 1.5e1 is 15 and -1.25E+2 is -125, while
        // 2.5 is no count. Numbers that land in text fields must also be spelled as the other path
        // spells them.
        QTest::addRow("reals and exponents")
            << entries(R"({"rating":7.5,"year":2.5e-3,"episodesTotal":1.5e1,"id":0.1,)"
                       R"("synopsis":1e21,"temporada":-1.25E+2,"seasonsTotal":2.5})")
            << list << true;
        QTest::addRow("negative zero")
            << entries(R"({"year":-0,"rating":-0.0,"episodesTotal":-0})") << list << true;
        // 99999999999 does not fit a 32-bit int, whose largest value is 2147483647, and 1e19 is
        // beyond a signed 64-bit integer. Both paths must treat such counts alike.
        QTest::addRow("beyond int") << entries(R"({"episodesTotal":99999999999,)"
                                               R"("seasonsTotal":-99999999999,"year":1e19})")
                                    << list << true;
        // Eighteen digits fit a signed 64-bit integer whatever they are, as its maximum has
        // nineteen. The 24 digits in the next row do not, and are left to QJsonDocument.
        QTest::addRow("longest integer read")
            << entries(R"({"year":999999999999999999,"rating":-999999999999999999})") << list
            << true;
        QTest::addRow("huge integer")
            << entries(R"({"year":123456789012345678901234})") << list << false;
        QTest::addRow("out of double range") << entries(R"({"rating":1e400})") << list << false;
        // Too small for a double, whose range ends near 5e-324. The key is not read, but the
        // number is checked all the same.
        QTest::addRow("underflow") << entries(R"({"x":1e-400})") << list << false;
        // JSON allows no leading zero, no point without digits on both sides and no plus sign, so
        // this row and the next three are declined.
        QTest::addRow("leading zero") << entries(R"({"year":01})") << list << false;
        QTest::addRow("bare point") << entries(R"({"year":1.})") << list << false;
        QTest::addRow("no integer part") << entries(R"({"rating":.5})") << list << false;
        QTest::addRow("plus sign") << entries(R"({"rating":+5})") << list << false;

        // Nulls and types the readers pass over or take loosely.
        QTest::addRow("nulls") << entries(R"({"_id":null,"id":"x","title":null,"year":null,)"
                                          R"("genres":null,"genre":" Acción, Drama ,",)"
                                          R"("image_url":null,"poster":"/p.jpg","partes":null,)"
                                          R"("calidades":null,"seasons":null,"type":null})")
                               << list << true;
        // Each field gets a type it does not expect, and the entry still has to be read. With
        // "seasonsTotal" a boolean, for example, the number in "seasons_total" is next in line.
        QTest::addRow("wrong types")
            << entries(R"({"_id":["a"],"id":{"x":1},"title":true,"year":false,"genres":"Acción",)"
                       R"("genre":["x"],"type":7,"partes":{"a":1},"episodesTotal":"12",)"
                       R"("seasonsTotal":true,"seasons_total":4,"temporada":3,"season":"T9",)"
                       R"("calidades":[1],"seasons":{"a":1},"banner_url":[]})")
            << list << true;
        QTest::addRow("list elements of every kind")
            << entries(R"({"genres":["A",1,2.5,true,false,null,["x"],{"y":1},""],)"
                       R"("partes":["u",-0,1e2,null]})")
            << list << true;
        QTest::addRow("type words")
            << QByteArray(R"([{"type":"SERIES"},{"type":"Animé"},{"type":"ANIME"},)"
                          R"({"type":"Película"},{"type":"miniserie"},{"type":"Serie\u0041"},)"
                          R"({"type":"SERİE"},{"type":true}])")
            << list << true;

        // Values read through QJsonDocument.
        QTest::addRow("nested seasons")
            << entries(R"({"type":"Serie","seasons":[{"id":"s1","season":"T1","partes":["a"],)"
                       R"("is_current":true},3,{"_id":"s2","temporada":2,"name":"Dos",)"
                       R"("episodesTotal":4.0,"title":"X","title":"Y","id":null}]})")
            << list << true;
        QTest::addRow("empty seasons")
            << entries(R"({"seasons":[],"seasons_total":2})") << list << true;
        QTest::addRow("qualities unsorted")
            << entries(R"({"calidades":{"720p":{"partes":["a"]},"1080p":{"partes":["b"]},)"
                       R"("4K":{},"480p":null}})")
            << list << true;
        // The object keeps one 720p with the later value, so the label turns up twice in the bytes
        // but once among the qualities.
        QTest::addRow("quality named twice")
            << entries(R"({"calidades":{"720p":{"partes":["a"]},"1080p":1,)"
                       R"("720p":{"partes":["b"]}}})")
            << list << true;
        QTest::addRow("qualities empty") << entries(R"({"calidades":{}})") << list << true;
        // Two entries with the same qualities in a row: what was gathered for the first must not
        // carry over into the second.
        QTest::addRow("qualities in each entry")
            << "{\"items\":[" + kMovie + ',' + kMovie + "]}" << items << true;
        QTest::addRow("escaped quality")
            << entries(R"({"calidades":{"7\u00320p":{}}})") << list << false;

        // Bytes that are not a JSON text.
        const QByteArray badUtf8[] = {"\xC0\xAF",
                                      "\xE0\x80\xAF",
                                      "\xF0\x80\x80\xAF",
                                      "\xED\xA0\x80",
                                      "\xED\xBF\xBF",
                                      "\xF4\x90\x80\x80",
                                      "\xF5\x80\x80\x80",
                                      "\xE2\x82",
                                      "\x80",
                                      "\xF1"};
        for (const QByteArray &bad : badUtf8) {
            // The bytes go inside a title and appear as hex in the row's name, since they cannot
            // be printed as text. addRow takes a printf format, so a literal percent sign in a
            // name would have to be doubled.
            QTest::addRow("invalid UTF-8 %s", bad.toHex().constData())
                << entries("{\"title\":\"a" + bad + "\"}") << list << false;
        }
        QTest::addRow("invalid UTF-8 in an unread key") << entries("{\"\xC3\":1}") << list << false;
        QTest::addRow("byte order mark") << "\xEF\xBB\xBF" + ordinaryList() << list << false;
        QTest::addRow("trailing garbage") << ordinaryList() + " x" << list << false;
        QTest::addRow("trailing space") << ordinaryList() + " \r\n\t" << list << true;
        QTest::addRow("trailing comma") << QByteArray(R"([{"title":"A"},])") << list << false;
        // Removes the last three bytes, which close "unknown", the entry and the list.
        QTest::addRow("cut short") << ordinaryList().chopped(3) << list << false;
        QTest::addRow("missing colon") << entries(R"({"title" "A"})") << list << false;
        QTest::addRow("scalar body") << QByteArray("3") << list << false;
        QTest::addRow("empty body") << QByteArray() << items << false;
        QTest::addRow("moderate nesting")
            << entries("{\"x\":" + QByteArray(20, '[') + QByteArray(20, ']') + ",\"title\":\"A\"}")
            << list << true;
        // The reader has a depth limit of its own, somewhere between the 20 lists it accepts above
        // and the 200 here, and leaves deeper texts to QJsonDocument.
        QTest::addRow("deep nesting")
            << entries("{\"x\":" + QByteArray(200, '[') + QByteArray(200, ']') + "}") << list
            << false;
        QTest::addRow("too deep for QJsonDocument")
            << entries("{\"x\":" + QByteArray(2000, '[') + QByteArray(2000, ']') + "}") << list
            << false;
    }

    // Takes the QJsonDocument path as the reference. The one-pass result is compared only if there
    // is one, while readCatalogTitles must match the reference on every row, the declined ones
    // included.
    void agreesWithDocument() {
        QFETCH(QByteArray, body);
        QFETCH(MediaListWrapper, wrapper);
        QFETCH(bool, decides);
        const QList<MediaItem> slow = readCatalogTitlesSlowly(body, wrapper);
        const std::optional<QList<MediaItem>> fast = readMediaItemListFast(body, wrapper);
        // Pins down who answers. Without this check a reader that declined everything would pass,
        // as the comparison below would never run.
        QCOMPARE(fast.has_value(), decides);
        if (fast)
            QCOMPARE(*fast, slow);
        QCOMPARE(readCatalogTitles(body, wrapper), slow);
    }

    // The fixture's titles are read as the service means them, so that the comparison above
    // is between lists worth comparing.
    void readsTheOrdinaryShape() {
        const QList<MediaItem> read =
            readCatalogTitles("{\"items\":" + ordinaryList() + "}", MediaListWrapper::ItemsOrList);
        QCOMPARE(read.size(), 2);
        const MediaItem &movie = read.at(0);
        QCOMPARE(movie.title, QStringLiteral("Película"));
        QCOMPARE(movie.genres, QStringList({QStringLiteral("Acción"), QStringLiteral("Drama")}));
        // The labels stand as in the bytes of kMovie. The order names each quality once, so
        // qualityLabels uses it as it is instead of sorting.
        QCOMPARE(movie.calidadesOrder, QStringList({"720p", "1080p", "4K"}));
        QCOMPARE(movie.qualityLabels(), QStringList({"720p", "1080p", "4K"}));
        const MediaItem &season = read.at(1);
        QCOMPARE(season.year, std::optional<QString>(QStringLiteral("2021")));
        QCOMPARE(season.type, QStringLiteral("series"));
        // The explicit 12 wins over the two entries in "partes".
        QCOMPARE(season.episodesTotal, 12);
        QCOMPARE(season.temporada, std::optional<QString>(QStringLiteral("T2")));
    }
};

QTEST_GUILESS_MAIN(TestMediaItemListReader)
#include "tst_media_item_list_reader.moc"
