#include "data/models/user_device.h"

#include <QJsonDocument>
#include <QTest>

using namespace kavex;

namespace {

QJsonObject object(const QByteArray &json) {
    return QJsonDocument::fromJson(json).object();
}

const QDateTime kNow(QDate(2025, 3, 5), QTime(12, 0));
// 2025-03-05T12:00:00Z: one present-day moment, in seconds and in milliseconds.
constexpr qint64 kMomentSeconds = 1741176000;

QDateTime lastActive(const QByteArray &value) {
    const auto device = UserDevice::fromJson(object("{\"last_active\": " + value + "}"), kNow);
    return device ? device->lastActive : QDateTime();
}

} // namespace

class TestUserDevice : public QObject {
    Q_OBJECT

private slots:
    void dateRule_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QDateTime>("expected");

        const QDateTime moment = QDateTime::fromSecsSinceEpoch(kMomentSeconds);
        QTest::addRow("seconds") << QByteArray::number(kMomentSeconds) << moment;
        QTest::addRow("milliseconds") << QByteArray::number(kMomentSeconds * 1000) << moment;
        QTest::addRow("numeric text") << "\"" + QByteArray::number(kMomentSeconds) + "\"" << moment;
        QTest::addRow("fractional seconds")
            << QByteArray("1741176000.5") << QDateTime::fromMSecsSinceEpoch(1741176000500);
        QTest::addRow("threshold is seconds")
            << QByteArray("200000000000") << QDateTime::fromMSecsSinceEpoch(200000000000000);
        QTest::addRow("above threshold is ms")
            << QByteArray("200000000001") << QDateTime::fromMSecsSinceEpoch(200000000001);
        QTest::addRow("ISO text") << QByteArray("\"2025-03-05T12:00:00Z\"") << moment;
        QTest::addRow("other text") << QByteArray("\"ayer\"") << kNow;
        QTest::addRow("boolean") << QByteArray("true") << kNow;
        QTest::addRow("null") << QByteArray("null") << kNow;
    }

    void dateRule() {
        QFETCH(QByteArray, value);
        QFETCH(QDateTime, expected);
        QCOMPARE(lastActive(value), expected);
    }

    void unrepresentableDateFailsTheDevice() {
        QVERIFY(!UserDevice::fromJson(object(R"({"last_active": 9e15})"), kNow));
        QVERIFY(!UserDevice::fromJson(object(R"({"created_at": "-9e15"})"), kNow));
        QVERIFY(!UserDevice::fromJson(object(R"({"last_active": 1e300})"), kNow));
        QVERIFY(UserDevice::fromJson(object(R"({"last_active": 8.64e15})"), kNow));
    }

    void fieldsAndDefaults() {
        const auto empty = UserDevice::fromJson({}, kNow);
        QVERIFY(empty);
        QCOMPARE(empty->deviceId, QString());
        QCOMPARE(empty->deviceName, QStringLiteral("Dispositivo KAVEX"));
        QCOMPARE(empty->deviceType, QStringLiteral("other"));
        QCOMPARE(empty->createdAt, kNow);
        QCOMPARE(empty->isCurrent, false);
        QCOMPARE(empty->formattedLastActive(kNow), QStringLiteral("Activo hace unos instantes"));

        const auto device = UserDevice::fromJson(
            object(R"({"device_id": 77, "device_name": "Sala", "device_type": "TV",
                       "is_current": "true"})"),
            kNow);
        QCOMPARE(device->deviceId, QStringLiteral("77"));
        QCOMPARE(device->deviceName, QStringLiteral("Sala"));
        QCOMPARE(device->deviceType, QStringLiteral("tv"));
        QCOMPARE(device->isCurrent, false);
        QVERIFY(UserDevice::fromJson(object(R"({"is_current": true})"), kNow)->isCurrent);
    }

    void typeLabelAndIcon_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("icon");

        QTest::addRow("tv") << "tv"
                            << "Smart TV"
                            << "tv";
        QTest::addRow("desktop") << "desktop"
                                 << "Computadora"
                                 << "laptop";
        QTest::addRow("tablet") << "tablet"
                                << "Tablet"
                                << "tablet";
        QTest::addRow("mobile") << "mobile"
                                << "Teléfono Móvil"
                                << "smartphone";
        QTest::addRow("web") << "web"
                             << "Navegador Web"
                             << "globe";
        QTest::addRow("other") << "other"
                               << "Dispositivo"
                               << "monitor";
        QTest::addRow("console") << "console"
                                 << "Dispositivo"
                                 << "monitor";
    }

    void typeLabelAndIcon() {
        QFETCH(QString, type);
        QFETCH(QString, label);
        QFETCH(QString, icon);
        UserDevice device;
        device.deviceType = type;
        QCOMPARE(device.typeLabel(), label);
        QCOMPARE(device.typeIcon(), icon);
    }

    void formattedLastActive_data() {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");

        QTest::addRow("in the future") << qint64(-300) << "Activo hace unos instantes";
        QTest::addRow("119 s") << qint64(119) << "Activo hace unos instantes";
        QTest::addRow("2 min") << qint64(120) << "Activo hace 2 minutos";
        QTest::addRow("59 min 59 s") << qint64(3599) << "Activo hace 59 minutos";
        QTest::addRow("60 min") << qint64(3600) << "Activo hace 1 hora";
        QTest::addRow("90 min") << qint64(90 * 60) << "Activo hace 1 hora";
        QTest::addRow("23 h 59 min") << qint64(24 * 3600 - 60) << "Activo hace 23 horas";
        QTest::addRow("25 h") << qint64(25 * 3600) << "Activo hace 1 día";
        QTest::addRow("6 days 23 h") << qint64(7 * 86400 - 3600) << "Activo hace 6 días";
        QTest::addRow("7 days") << qint64(7 * 86400) << "Última actividad: 26/02/2025";
        QTest::addRow("8 days") << qint64(8 * 86400) << "Última actividad: 25/02/2025";
        QTest::addRow("long ago") << kNow.secsTo(QDateTime(QDate(812, 1, 9), QTime(12, 0))) * -1
                                  << "Última actividad: 09/01/812";
    }

    void formattedLastActive() {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        UserDevice device;
        device.lastActive = kNow.addSecs(-secondsAgo);
        QCOMPARE(device.formattedLastActive(kNow), text);
        device.isCurrent = true;
        QCOMPARE(device.formattedLastActive(kNow), QStringLiteral("En uso ahora"));
    }
};

QTEST_GUILESS_MAIN(TestUserDevice)
#include "tst_user_device.moc"
