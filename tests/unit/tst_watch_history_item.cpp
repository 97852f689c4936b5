#include "data/models/watch_history_item.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>
#include <limits>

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
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("millis");
        const qint64 week = 7LL * 24 * 3600 * 1000;
        const qint64 int64Max = std::numeric_limits<qint64>::max();

        QTest::addRow("integer") << QJsonValue(5000) << true << qint64(5000);
        QTest::addRow("real truncated") << QJsonValue(1500.9) << true << qint64(1500);
        QTest::addRow("null") << QJsonValue(QJsonValue::Null) << true << qint64(0);
        QTest::addRow("text") << QJsonValue("5000") << false << qint64(0);
        QTest::addRow("boolean") << QJsonValue(true) << false << qint64(0);
        QTest::addRow("list") << QJsonValue(QJsonArray{5000}) << false << qint64(0);
        // Out of range: negatives and non-finite numbers are 0, anything past a week is a week.
        QTest::addRow("negative real") << QJsonValue(-1.5) << true << qint64(0);
        QTest::addRow("-1") << QJsonValue(-1) << true << qint64(0);
        QTest::addRow("most negative integer")
            << QJsonValue(std::numeric_limits<qint64>::min()) << true << qint64(0);
        QTest::addRow("NaN") << QJsonValue(qQNaN()) << true << qint64(0);
        QTest::addRow("infinity") << QJsonValue(qInf()) << true << qint64(0);
        QTest::addRow("minus infinity") << QJsonValue(-qInf()) << true << qint64(0);
        QTest::addRow("a week") << QJsonValue(week) << true << week;
        QTest::addRow("a week and a millisecond") << QJsonValue(week + 1) << true << week;
        QTest::addRow("1e300") << QJsonValue(1e300) << true << week;
        QTest::addRow("2^63 as a real") << QJsonValue(9223372036854775808.0) << true << week;
        QTest::addRow("largest integer") << QJsonValue(int64Max) << true << week;
    }

    void millis() {
        QFETCH(QJsonValue, value);
        QFETCH(bool, readable);
        QFETCH(qint64, millis);
        for (const char *key : {"positionMillis", "durationMillis"}) {
            const auto item = WatchHistoryItem::fromJson(QJsonObject{{key, value}}, kNow);
            QCOMPARE(item.has_value(), readable);
            if (item) {
                QCOMPARE(key == QByteArray("positionMillis") ? item->positionMillis
                                                             : item->durationMillis,
                         millis);
            }
        }
    }

    void hugeStoredNumbersLeaveSaneTimes() {
        // The largest duration with the most negative position: the remaining time must not
        // wrap round.
        const auto item =
            WatchHistoryItem::fromJson(object(R"({"positionMillis": -9223372036854775808,
                       "durationMillis": 9223372036854775807})"),
                                       kNow);
        QVERIFY(item);
        QCOMPARE(item->positionMillis, 0);
        QCOMPARE(item->remainingDuration(), std::chrono::milliseconds(item->durationMillis));
        QVERIFY(item->remainingDuration() > std::chrono::hours(24));
        QCOMPARE(item->progress(), 0.0);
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
        QTest::addRow("extremes set directly")
            << std::numeric_limits<qint64>::min() << std::numeric_limits<qint64>::max() << 0.0
            << std::numeric_limits<qint64>::max();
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
