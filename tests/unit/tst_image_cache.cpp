// The pieces of the image caches that need no network: the cache file names, the LRU order and
// the memory cache's byte budget.

#include "data/services/fnv1a.h"
#include "data/services/image_disk_cache.h"
#include "data/services/lru_byte_cache.h"

#include <QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kavex;

namespace {

// Moves the file's modification time back by whole hours, so that files written within the same
// moment get a clear order of age. setFileTime needs an open file, and ReadWrite opens it without
// truncating, so its size still counts in full towards the cap. A failed check leaves this helper,
// not the calling slot, though the run is still reported as failed.
void setAge(const QString &path, int hours) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * hours),
                             QFileDevice::FileModificationTime));
}

} // namespace

class TestImageCache : public QObject {
    Q_OBJECT

private slots:
    void fnv1a64KnownValues_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<quint64>("expected");
        // With no bytes to mix in, FNV-1a returns its 64-bit offset basis unchanged.
        QTest::addRow("empty") << QByteArray() << quint64(0xcbf29ce484222325ULL);
        QTest::addRow("a") << QByteArray("a") << quint64(0xaf63dc4c8601ec8cULL);
        QTest::addRow("foobar") << QByteArray("foobar") << quint64(0x85944171f73967e8ULL);
        // Bytes above 0x7f must enter the hash as unsigned values. Sign-extended from a signed
        // char, 0xff would flip the upper bits too and give another result.
        QTest::addRow("high bytes") << QByteArray("\xff\x80") << quint64(0x0a9a2607b6f6e56aULL);
    }

    void fnv1a64KnownValues() {
        QFETCH(QByteArray, input);
        QFETCH(quint64, expected);
        QCOMPARE(quint64(fnv1a64(input)), expected);
    }

    void fileNameExtension_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("extension");
        QTest::addRow("upper-case JPEG") << "https://cdn.example/p/POSTER.JPEG"
                                         << ".jpg";
        QTest::addRow("jpg") << "https://cdn.example/p/a.jpg"
                             << ".jpg";
        QTest::addRow("PNG") << "https://cdn.example/p/a.PNG"
                             << ".png";
        QTest::addRow("webp") << "https://cdn.example/p/a.webp"
                              << ".webp";
        QTest::addRow("gif is not one of ours") << "https://cdn.example/p/a.gif"
                                                << ".img";
        QTest::addRow("query ignored") << "https://cdn.example/p/a.png?f=x.jpg"
                                       << ".png";
        // The path ends in "thumb", which has no extension, so the .jpg inside the query must not
        // be picked up.
        QTest::addRow("extension only in query") << "https://cdn.example/thumb?url=a.jpg"
                                                 << ".img";
        QTest::addRow("fragment ignored") << "https://cdn.example/a.webp#b.png"
                                          << ".webp";
        QTest::addRow("no path") << "https://cdn.example"
                                 << ".img";
        // The bracket of the IPv6 host is not closed, so this is no valid URL. It must still get a
        // usable file name.
        QTest::addRow("unparsable") << "http://[::1"
                                    << ".img";
    }

    void fileNameExtension() {
        QFETCH(QString, url);
        QFETCH(QString, extension);
        const QString name = ImageDiskCache::urlToFilename(url);
        // Checked before the hash is cut out, since the cut relies on the extension's length: a
        // name of 6 + 16 + 5 characters ending in .webp leaves the 16 hex digits.
        QVERIFY(name.endsWith(extension));
        // "kavex_" + the hash in lower-case hex without leading zeros.
        const QString hex = name.mid(6, name.size() - 6 - extension.size());
        QVERIFY(name.startsWith(u"kavex_"));
        QCOMPARE(hex, QString::number(fnv1a64(url.toUtf8()), 16));
    }

    void hashCoversTheWholeUrl() {
        // The two URLs differ in the query alone. The query has no say in the extension but must
        // change the hash, or two sizes of one picture would share a file.
        const QString a = ImageDiskCache::urlToFilename(QStringLiteral("https://x/p.jpg?w=1"));
        const QString b = ImageDiskCache::urlToFilename(QStringLiteral("https://x/p.jpg?w=2"));
        QVERIFY(a != b);
        QVERIFY(a.endsWith(u".jpg") && b.endsWith(u".jpg"));
        // Non-ASCII text is hashed as UTF-8.
        QCOMPARE(ImageDiskCache::urlToFilename(QStringLiteral("https://x/ñ")),
                 QStringLiteral("kavex_") + QString::number(fnv1a64("https://x/\xc3\xb1"), 16) +
                     QStringLiteral(".img"));
    }

    void lruEvictsLeastRecentlyUsed() {
        // Three places and far more bytes than needed, so the number of entries alone decides who
        // leaves.
        LruByteCache cache(3, 1024);
        cache.put(QStringLiteral("a"), "1");
        cache.put(QStringLiteral("b"), "2");
        cache.put(QStringLiteral("c"), "3");
        QCOMPARE(cache.get(QStringLiteral("a")), QByteArray("1")); // a is now the most recent
        // The order from least to most recent is b, c, a at this point, so the fourth entry pushes
        // out b and not a, although a was put first.
        cache.put(QStringLiteral("d"), "4");
        QVERIFY(!cache.contains(QStringLiteral("b")));
        QCOMPARE(cache.size(), 3);
        // Now the order is c, a, d, and c goes next.
        cache.put(QStringLiteral("e"), "5");
        QVERIFY(!cache.contains(QStringLiteral("c")));
        QVERIFY(cache.contains(QStringLiteral("a")));
        // A miss reads as an empty array, so contains is the call that tells whether an entry is
        // there.
        QVERIFY(cache.get(QStringLiteral("missing")).isEmpty());
    }

    void lruUpdateKeepsEveryEntry() {
        LruByteCache cache(2, 1024);
        cache.put(QStringLiteral("a"), "1");
        cache.put(QStringLiteral("b"), "2");
        cache.put(QStringLiteral("a"), "new"); // full, but no new URL: nobody is evicted
        QCOMPARE(cache.size(), 2);
        QVERIFY(cache.contains(QStringLiteral("b")));
        // The update kept a's place as the least recently used.
        cache.put(QStringLiteral("c"), "3");
        QVERIFY(!cache.contains(QStringLiteral("a")));
        QCOMPARE(cache.get(QStringLiteral("b")), QByteArray("2"));
        QCOMPARE(cache.get(QStringLiteral("c")), QByteArray("3"));
    }

    void lruKeepsTheByteBudget() {
        // Ten places and ten bytes: with entries of several bytes the byte budget is reached long
        // before the places run out.
        LruByteCache cache(10, 10);
        cache.put(QStringLiteral("a"), "aaaa");
        cache.put(QStringLiteral("b"), "bbbb");
        QVERIFY(!cache.get(QStringLiteral("a")).isEmpty()); // b is now the least recently used
        cache.put(QStringLiteral("c"), "cccc");             // 12 bytes would not fit
        QVERIFY(!cache.contains(QStringLiteral("b")));
        QVERIFY(cache.contains(QStringLiteral("a")) && cache.contains(QStringLiteral("c")));
        QCOMPARE(cache.totalBytes(), 8);

        // One entry may take several places.
        cache.put(QStringLiteral("d"), "dddddddd");
        // With a and c at 4 bytes each, the 8 new bytes make 16. Dropping one entry leaves 12,
        // still over 10, so the second has to go as well.
        QCOMPARE(cache.size(), 1);
        QCOMPARE(cache.totalBytes(), 8);
        cache.clear();
        QCOMPARE(cache.totalBytes(), 0);
    }

    void lruUpdateThatGrowsPastTheBudget() {
        LruByteCache cache(10, 10);
        cache.put(QStringLiteral("a"), "aa");
        cache.put(QStringLiteral("b"), "bb");
        cache.put(QStringLiteral("c"), "cc");
        // c grows: the least recently used others make room, c itself stays.
        cache.put(QStringLiteral("c"), "cccccccc");
        // The three entries hold 6 bytes, and c growing from 2 to 8 makes 12. Dropping a brings
        // that to 10, which is exactly the budget and allowed, so b stays.
        QVERIFY(!cache.contains(QStringLiteral("a")));
        QCOMPARE(cache.get(QStringLiteral("b")), QByteArray("bb"));
        QCOMPARE(cache.get(QStringLiteral("c")), QByteArray("cccccccc"));
        QCOMPARE(cache.totalBytes(), 10);
        // Shrinking frees its bytes.
        cache.put(QStringLiteral("c"), "c");
        // 10 bytes minus the old 8 of c plus its new 1 leaves 3.
        QCOMPARE(cache.totalBytes(), 3);
    }

    void lruRefusesWhatExceedsTheWholeBudget() {
        LruByteCache cache(10, 10);
        cache.put(QStringLiteral("a"), "aaaa");
        cache.put(QStringLiteral("b"), "bb");
        // 11 bytes would not fit even into an empty cache, so evicting others for them would only
        // lose entries.
        cache.put(QStringLiteral("big"), QByteArray(11, 'x'));
        QVERIFY(!cache.contains(QStringLiteral("big")));
        QCOMPARE(cache.size(), 2); // nobody was evicted for it
        // Too large new bytes for a URL that is in the cache drop the old ones too.
        cache.put(QStringLiteral("a"), QByteArray(11, 'x'));
        QVERIFY(!cache.contains(QStringLiteral("a")));
        // The 4 bytes of a are given back to the budget, which leaves the 2 of b.
        QCOMPARE(cache.totalBytes(), 2);
    }

    void diskCacheDropsTheOldestPastItsCap() {
        QTemporaryDir dir;
        // A file left by an earlier run counts towards the cap like the others.
        QFile earlier(QDir(dir.path()).filePath(QStringLiteral("kavex_left.img")));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write(QByteArray(300, 'e'));
        earlier.close();
        // Both the file and its age are in place before the cache object is built, as they would
        // be after a restart.
        setAge(earlier.fileName(), 4);

        ImageDiskCache cache(dir.path(), 1000);
        const QStringList urls{"https://x/a.jpg", "https://x/b.jpg", "https://x/c.jpg"};
        for (const QString &url : urls)
            cache.write(url, QByteArray(200, 'x'));
        // The writes must have finished before the ages are set. One still under way would give
        // its file a fresh time afterwards and upset the order.
        cache.waitForIdle();
        // From oldest to newest the files are now the earlier one, a, b and c, at 4, 3, 2 and 1
        // hours.
        setAge(cache.filePath(urls[0]), 3);
        setAge(cache.filePath(urls[1]), 2);
        setAge(cache.filePath(urls[2]), 1);
        QVERIFY(QFile::exists(earlier.fileName())); // 900 bytes: within the cap

        // Reading b makes it recent, so it outlives c.
        QCOMPARE(QCoro::waitFor(cache.read(urls[1])), QByteArray(200, 'x'));
        // These 400 bytes bring the total from 900 to 1300, past the cap of 1000.
        cache.write(QStringLiteral("https://x/d.jpg"), QByteArray(400, 'd'));
        cache.waitForIdle();
        QVERIFY(!QFile::exists(earlier.fileName()));
        QVERIFY(!QFile::exists(cache.filePath(urls[0])));
        // Dropping the earlier file and a already brings the total down to 800, yet c is expected
        // to go too, leaving 600. Trimming therefore continues well below the cap instead of
        // stopping as soon as it is met.
        QVERIFY(!QFile::exists(cache.filePath(urls[2])));
        QVERIFY(QFile::exists(cache.filePath(urls[1])));
        QVERIFY(QFile::exists(cache.filePath(QStringLiteral("https://x/d.jpg"))));
    }
};

QTEST_GUILESS_MAIN(TestImageCache)
#include "tst_image_cache.moc"
