#include "data/models/watch_history_item.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

using namespace kavex;
using namespace std::chrono_literals;

namespace {

QJsonObject object(const QByteArray &json) {
    return QJsonDocument::fromJson(json).object();
}

const QDateTime kNow(QDate(2025, 3, 5), QTime(12, 0));

} // namespace

class TestWatchHistoryItem : public QObject {
    Q_OBJECT

private slots:
    void defaults() {
        const auto item = WatchHistoryItem::fromJson({}, kNow);
        QVERIFY(item);
        QCOMPARE(item->mediaId, QString());
        QCOMPARE(item->title, QStringLiteral("Sin título"));
        QCOMPARE(item->type, QStringLiteral("movie"));
        QVERIFY(!item->imageUrl && !item->bannerUrl && !item->episodeTitle);
        QCOMPARE(item->rawUrl, QString());
        QCOMPARE(item->positionMillis, 0);
        QCOMPARE(item->durationMillis, 0);
        QVERIFY(item->genres.isEmpty());
        QCOMPARE(item->updatedAt, kNow);
    }

    void textFields() {
        const auto item = WatchHistoryItem::fromJson(
            object(R"({"mediaId": 42, "title": null, "type": "series", "episodeTitle": 3,
                       "genres": ["Drama", 7], "rawUrl": "tg:1", "imageUrl": "/i.jpg"})"),
            kNow);
        QCOMPARE(item->mediaId, QStringLiteral("42"));
        QCOMPARE(item->title, QStringLiteral("Sin título"));
        QCOMPARE(item->type, QStringLiteral("series"));
        QCOMPARE(item->episodeTitle, std::optional<QString>("3"));
        QCOMPARE(item->genres, (QStringList{"Drama", "7"}));
        QCOMPARE(item->imageUrl, std::optional<QString>("/i.jpg"));
        QVERIFY(!item->bannerUrl);
        QVERIFY(
            WatchHistoryItem::fromJson(object(R"({"genres": "Drama"})"), kNow)->genres.isEmpty());
    }

    void millis_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("millis");

        QTest::addRow("integer") << QByteArray("5000") << true << qint64(5000);
        QTest::addRow("real truncated") << QByteArray("1500.9") << true << qint64(1500);
        QTest::addRow("negative real") << QByteArray("-1.5") << true << qint64(-1);
        QTest::addRow("null") << QByteArray("null") << true << qint64(0);
        QTest::addRow("text") << QByteArray("\"5000\"") << false << qint64(0);
        QTest::addRow("boolean") << QByteArray("true") << false << qint64(0);
        QTest::addRow("list") << QByteArray("[5000]") << false << qint64(0);
    }

    void millis() {
        QFETCH(QByteArray, value);
        QFETCH(bool, readable);
        QFETCH(qint64, millis);
        for (const char *key : {"positionMillis", "durationMillis"}) {
            const QByteArray json = "{\"" + QByteArray(key) + "\": " + value + "}";
            const auto item = WatchHistoryItem::fromJson(object(json), kNow);
            QCOMPARE(item.has_value(), readable);
            if (item) {
                QCOMPARE(key == QByteArray("positionMillis") ? item->positionMillis
                                                             : item->durationMillis,
                         millis);
            }
        }
    }

    void updatedAt_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QDateTime>("expected");

        QTest::addRow("local with microseconds")
            << QByteArray("\"2025-03-01T20:15:07.123456\"")
            << QDateTime(QDate(2025, 3, 1), QTime(20, 15, 7, 123));
        QTest::addRow("UTC") << QByteArray("\"2025-03-01T20:15:07Z\"")
                             << QDateTime(QDate(2025, 3, 1), QTime(20, 15, 7), Qt::UTC);
        QTest::addRow("unreadable") << QByteArray("\"hace un rato\"") << kNow;
        QTest::addRow("number") << QByteArray("1741176000") << kNow;
        QTest::addRow("null") << QByteArray("null") << kNow;
    }

    void updatedAt() {
        QFETCH(QByteArray, value);
        QFETCH(QDateTime, expected);
        const auto item =
            WatchHistoryItem::fromJson(object("{\"updatedAt\": " + value + "}"), kNow);
        QCOMPARE(item->updatedAt, expected);
    }

    void writerAndRoundTrip() {
        WatchHistoryItem item;
        item.mediaId = "m1";
        item.title = "Dark";
        item.type = "series";
        item.imageUrl = "https://img/p.jpg";
        item.episodeTitle = "T1 · E2";
        item.rawUrl = "tg:42";
        item.positionMillis = 61000;
        item.durationMillis = 3600000;
        item.genres = {"Drama"};
        item.updatedAt = QDateTime(QDate(2025, 3, 1), QTime(19, 15, 7, 123), Qt::UTC);

        const QJsonObject json = item.toJson();
        QCOMPARE(json.size(), 11);
        QCOMPARE(json.value("bannerUrl"), QJsonValue(QJsonValue::Null));
        QCOMPARE(json.value("positionMillis"), QJsonValue(61000));
        // Local wall-clock time with fractional seconds and no zone designator.
        const QString written = json.value("updatedAt").toString();
        QVERIFY2(QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d+$)")
                     .match(written)
                     .hasMatch(),
                 qPrintable(written));
        QCOMPARE(QDateTime::fromString(written, Qt::ISODateWithMs), item.updatedAt);

        const QByteArray text = QJsonDocument(json).toJson();
        QCOMPARE(WatchHistoryItem::fromJson(QJsonDocument::fromJson(text).object(), QDateTime()),
                 item);
        const WatchHistoryItem empty = *WatchHistoryItem::fromJson({}, kNow);
        QCOMPARE(WatchHistoryItem::fromJson(empty.toJson(), QDateTime()), empty);
    }

    void progressAndRemaining_data() {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<double>("progress");
        QTest::addColumn<qint64>("remaining");

        QTest::addRow("quarter") << qint64(30000) << qint64(120000) << 0.25 << qint64(90000);
        QTest::addRow("unknown duration") << qint64(30000) << qint64(0) << 0.0 << qint64(0);
        QTest::addRow("negative duration") << qint64(30000) << qint64(-5) << 0.0 << qint64(0);
        QTest::addRow("past the end") << qint64(130000) << qint64(120000) << 1.0 << qint64(0);
        QTest::addRow("negative position") << qint64(-10) << qint64(100) << 0.0 << qint64(110);
    }

    void progressAndRemaining() {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(double, progress);
        QFETCH(qint64, remaining);
        WatchHistoryItem item;
        item.positionMillis = position;
        item.durationMillis = duration;
        QCOMPARE(item.progress(), progress);
        QCOMPARE(item.remainingDuration(), std::chrono::milliseconds(remaining));
    }
};

QTEST_GUILESS_MAIN(TestWatchHistoryItem)
#include "tst_watch_history_item.moc"
