// Pure parts of the demo service: byte ranges, Base64url, search folding, and the shape of the
// catalogue that the client's season grouping and kids filter depend on.

#include "catalogue.h"
#include "http_helpers.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>

using namespace kavex::demo;

// Lets a ByteRange travel through the test table as a column value.
Q_DECLARE_METATYPE(ByteRange)

namespace {

// The order in which the client sorts the season entries of one title: known years ascending,
// otherwise by id text.
bool clientSeasonOrder(const QJsonObject &a, const QJsonObject &b) {
    // A missing year reads as 0 and counts as unknown. Years decide only when both are known and
    // differ; otherwise the ids are compared as text.
    const int ya = a.value("year").toInt();
    const int yb = b.value("year").toInt();
    if (ya > 0 && yb > 0 && ya != yb)
        return ya < yb;
    return a.value("_id").toString() < b.value("_id").toString();
}

// "T2" gives 2; a label without digits counts as season 1.
int seasonNumber(const QString &label) {
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    const auto match = digits.match(label);
    return match.hasMatch() ? match.captured().toInt() : 1;
}

// Collects the unfiltered entries of the three types, with one page of 1000 for each. A catalogue
// that outgrew that page would be cut without notice, and the tests built on this list would miss
// the rest.
QList<QJsonObject> allEntries(const Catalogue &catalogue) {
    QList<QJsonObject> entries;
    for (const char *type : {"movie", "series", "anime"}) {
        const auto page = catalogue.contents(QString::fromLatin1(type), {}, false, 1, 1000);
        for (const auto &item : page.items)
            entries.append(item.toObject());
    }
    return entries;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus "_data". The class is
// defined in a .cpp file, so the moc output has to be included at the end.
class TestDemoCatalogue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void byteRange_data();
    void byteRange();
    void base64Url_data();
    void base64Url();
    void foldingIgnoresCaseAndAccents();
    void seasonEntriesGroupInSeasonOrder();
    void everyLinkResolves();
    void seasonListMarksTheAskedEntryCurrent();
    void pagesNeverSplitATitle();
    void kidsListingsHoldOnlyAnimatedTitles();
};

void TestDemoCatalogue::byteRange_data() {
    QTest::addColumn<QString>("header");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<ByteRange>("expected");

    using K = ByteRange::Kind;
    // A default ByteRange means that no range applies and the whole file is served. The ignored
    // forms at the end of the table expect the same value.
    QTest::newRow("no header") << "" << qint64(100) << ByteRange{};
    // Both ends are inclusive, so in a file of 100 bytes the last position is 99.
    QTest::newRow("open end") << "bytes=10-" << qint64(100) << ByteRange{K::Partial, 10, 99};
    QTest::newRow("closed") << "bytes=0-0" << qint64(100) << ByteRange{K::Partial, 0, 0};
    QTest::newRow("end clamped to size")
        << "bytes=90-5000" << qint64(100) << ByteRange{K::Partial, 90, 99};
    // A suffix counts from the end: the last 30 of 100 bytes start at 100 - 30 = 70.
    QTest::newRow("suffix") << "bytes=-30" << qint64(100) << ByteRange{K::Partial, 70, 99};
    QTest::newRow("suffix longer than file")
        << "bytes=-500" << qint64(100) << ByteRange{K::Partial, 0, 99};
    QTest::newRow("spaces and case")
        << " Bytes = 5 - 6 " << qint64(100) << ByteRange{K::Partial, 5, 6};
    // Position 100 is one past the end, so nothing can be sent. This differs from a malformed
    // header, which is ignored.
    QTest::newRow("start at size")
        << "bytes=100-" << qint64(100) << ByteRange{K::Unsatisfiable, 0, -1};
    QTest::newRow("empty suffix") << "bytes=-0" << qint64(100)
                                  << ByteRange{K::Unsatisfiable, 0, -1};
    // An empty file has no first byte, so even "0-" cannot be met.
    QTest::newRow("empty file") << "bytes=0-" << qint64(0) << ByteRange{K::Unsatisfiable, 0, -1};
    QTest::newRow("reversed is ignored") << "bytes=50-10" << qint64(100) << ByteRange{};
    QTest::newRow("several ranges are ignored") << "bytes=0-1,5-6" << qint64(100) << ByteRange{};
    QTest::newRow("other unit is ignored") << "items=0-1" << qint64(100) << ByteRange{};
    QTest::newRow("bare dash is ignored") << "bytes=-" << qint64(100) << ByteRange{};
}

void TestDemoCatalogue::byteRange() {
    QFETCH(QString, header);
    QFETCH(qint64, size);
    QFETCH(ByteRange, expected);
    const ByteRange actual = parseByteRange(header, size);
    // The kinds are compared as int so that a failure can print their values.
    QCOMPARE(int(actual.kind), int(expected.kind));
    QCOMPARE(actual.first, expected.first);
    QCOMPARE(actual.last, expected.last);
}

void TestDemoCatalogue::base64Url_data() {
    QTest::addColumn<QString>("encoded");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QByteArray>("decoded");

    // "kavex:stream/m03/2" and a text whose encoding uses both URL-safe characters.
    QTest::newRow("padded") << "a2F2ZXg6c3RyZWFtL20wMy8y" << true
                            << QByteArray("kavex:stream/m03/2");
    // The digits are 62, 63, 62, 63, in bits 111110 111111 111110 111111, which regroup into the
    // bytes fb ff bf.
    QTest::newRow("url alphabet") << "-_-_" << true << QByteArray("\xfb\xff\xbf");
    // Padding is optional: "YQ" and "YQ==" both carry the single byte 0x61.
    QTest::newRow("without padding") << "YQ" << true << QByteArray("a");
    QTest::newRow("with padding") << "YQ==" << true << QByteArray("a");
    // The same bits as "-_-_" in the standard alphabet, so the refusal depends on the characters
    // alone.
    QTest::newRow("standard alphabet is refused") << "+/+/" << false << QByteArray();
    // Empty input counts as invalid, not as a valid encoding of zero bytes.
    QTest::newRow("empty") << "" << false << QByteArray();
}

void TestDemoCatalogue::base64Url() {
    QFETCH(QString, encoded);
    QFETCH(bool, valid);
    QFETCH(QByteArray, decoded);
    const auto result = decodeBase64Url(encoded);
    QCOMPARE(result.has_value(), valid);
    // For refused input there is no value to read, so the decoded column is not compared.
    if (valid)
        QCOMPARE(*result, decoded);
}

void TestDemoCatalogue::foldingIgnoresCaseAndAccents() {
    // Besides case and accents, this pins that outer blanks go and that the double blank inside
    // becomes one.
    QCOMPARE(foldForSearch(QStringLiteral("  El ÚLTIMO  Faro ")), QStringLiteral("el ultimo faro"));
    QCOMPARE(foldForSearch(QStringLiteral("Acción")), foldForSearch(QStringLiteral("ACCION")));

    const Catalogue catalogue;
    // The query has no accent and leaves out the article, so a match needs folding on the
    // catalogue side and a search within the title.
    const auto found = catalogue.search(QStringLiteral("ultimo faro"), {}, false, 1, 20);
    QCOMPARE(found.totalTitles, 1);
    QCOMPARE(found.items.first().toObject().value("_id").toString(), QStringLiteral("m01"));
}

void TestDemoCatalogue::seasonEntriesGroupInSeasonOrder() {
    // The client folds entries with the same trimmed, lower-cased title into one title and
    // numbers the seasons in its own sort order; that order must be the real season order.
    QHash<QString, QList<QJsonObject>> groups;
    // The entries own their data, so the temporary catalogue may be gone by the time the loop body
    // runs.
    for (const QJsonObject &entry : allEntries(Catalogue())) {
        if (entry.value("type").toString() != QStringLiteral("movie"))
            groups[entry.value("title").toString().trimmed().toLower()].append(entry);
    }
    // Keeps the loop below from passing with nothing to check. The count of multi-season titles at
    // the end does the same for the ordering test, since a single season is in order by itself.
    QVERIFY(groups.size() >= 30);
    int multiSeason = 0;
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        QList<QJsonObject> sorted = it.value();
        std::sort(sorted.begin(), sorted.end(), clientSeasonOrder);
        for (qsizetype i = 0; i < sorted.size(); ++i) {
            const QString label = sorted.at(i).value("temporada").toString();
            QVERIFY2(QRegularExpression(QStringLiteral("^T\\d+$")).match(label).hasMatch(),
                     qPrintable(label));
            // Season numbers must run from 1 without gaps or repeats: the third entry in the
            // client's order has to be labelled T3.
            QCOMPARE(seasonNumber(label), int(i + 1));
            QCOMPARE(sorted.at(i).value("seasons_total").toInt(), int(sorted.size()));
        }
        multiSeason += sorted.size() > 1 ? 1 : 0;
    }
    QVERIFY(multiSeason >= 5);
}

void TestDemoCatalogue::everyLinkResolves() {
    const Catalogue catalogue;
    const QSet<QString> clips = {"clip720.mkv", "clip1080.mp4", "broken.mp4"};
    int broken = 0;
    for (const QJsonObject &entry : allEntries(catalogue)) {
        // Starts with the entry's own parts, then adds those listed under its qualities, so links
        // of both kinds are resolved.
        QJsonArray links = entry.value("partes").toArray();
        const QJsonObject qualities = entry.value("calidades").toObject();
        for (const auto &quality : qualities)
            for (const auto &link : quality.toObject().value("partes").toArray())
                links.append(link);
        // The total counts the entry's own parts; copies in other qualities do not raise it.
        QCOMPARE(entry.value("episodesTotal").toInt(), int(entry.value("partes").toArray().size()));
        for (const auto &link : links) {
            const StreamTarget *target = catalogue.stream(link.toString());
            QVERIFY2(target, qPrintable(link.toString()));
            QVERIFY2(clips.contains(target->mediaFile), qPrintable(target->mediaFile));
            // Counts links, not entries. Exactly one link in the whole catalogue may lead to the
            // broken clip, and listing that link twice would fail the test.
            broken += target->mediaFile == QStringLiteral("broken.mp4") ? 1 : 0;
        }
    }
    QCOMPARE(broken, 1);
}

void TestDemoCatalogue::seasonListMarksTheAskedEntryCurrent() {
    const Catalogue catalogue;
    const CatalogEntry *second = catalogue.entry(QStringLiteral("s01t2"));
    QVERIFY(second);
    const QJsonArray seasons = catalogue.seasonsJson(*second);
    QCOMPARE(seasons.size(), 3);
    // The ids are collected in a list so that one comparison shows both that the asked season is
    // marked and that no other is.
    QStringList current;
    for (const auto &season : seasons) {
        if (season.toObject().value("is_current").toBool())
            current.append(season.toObject().value("id").toString());
    }
    QCOMPARE(current, QStringList{QStringLiteral("s01t2")});
    // An entry that is a film gives an empty season list.
    QVERIFY(catalogue.seasonsJson(*catalogue.entry(QStringLiteral("m01"))).isEmpty());
}

void TestDemoCatalogue::pagesNeverSplitATitle() {
    const Catalogue catalogue;
    const auto all = catalogue.contents(QStringLiteral("series"), {}, false, 1, 1000);
    QStringList paged;
    QSet<QString> titlesSeen;
    // One page per title is more than enough with a page size of 3, and the pages past the last
    // title should add nothing. With 7 titles, pages 1 to 3 hold them all.
    for (int page = 1; page <= all.totalTitles; ++page) {
        QSet<QString> titlesOnPage;
        for (const auto &item :
             catalogue.contents(QStringLiteral("series"), {}, false, page, 3).items) {
            const QString title = item.toObject().value("title").toString();
            // titlesSeen is extended only after a page is finished, so several seasons on the same
            // page pass, while a title that returns on a later page fails.
            QVERIFY2(!titlesSeen.contains(title) || titlesOnPage.contains(title),
                     qPrintable(title));
            titlesOnPage.insert(title);
            paged.append(item.toObject().value("_id").toString());
        }
        titlesSeen.unite(titlesOnPage);
    }
    QStringList whole;
    for (const auto &item : all.items)
        whole.append(item.toObject().value("_id").toString());
    // Comparing the ids in order also shows that paging loses, repeats or moves no entry.
    QCOMPARE(paged, whole);
}

void TestDemoCatalogue::kidsListingsHoldOnlyAnimatedTitles() {
    const Catalogue catalogue;
    QJsonArray listed;
    for (const char *type : {"movie", "series", "anime"}) {
        const auto page = catalogue.contents(QString::fromLatin1(type), {}, true, 1, 1000);
        // Each type must offer something for kids; an empty listing would satisfy the check below
        // without testing it.
        QVERIFY2(!page.items.isEmpty(), type);
        for (const auto &item : page.items)
            listed.append(item);
    }
    for (const auto &item : catalogue.top10(true))
        listed.append(item);
    for (const auto &item : catalogue.hero(true))
        listed.append(item);
    // The kids filter must still leave a full list of ten.
    QCOMPARE(catalogue.top10(true).size(), 10);
    for (const auto &value : listed) {
        const QJsonObject item = value.toObject();
        QStringList genres;
        for (const auto &genre : item.value("genres").toArray())
            genres.append(genre.toString());
        // Applies the shared looksAnimated rule to type, title and genres, so listings and rule
        // are held to the same definition. The title is printed on failure.
        QVERIFY2(
            looksAnimated(item.value("type").toString(), item.value("title").toString(), genres),
            qPrintable(item.value("title").toString()));
    }
}

// Runs with a core application only, so the test needs no display.
QTEST_GUILESS_MAIN(TestDemoCatalogue)
#include "tst_demo_catalogue.moc"
