#include "data/services/json_body.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <cmath>

using namespace kavex;

class TestJsonBody : public QObject {
    Q_OBJECT

private slots:
    void tolerantDecoderRepairsOnlyTheExactForms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<QJsonValue>("rating"); // checked when it parses

        QTest::addRow("NaN") << R"({"rating": NaN})" << true << QJsonValue(QJsonValue::Null);
        QTest::addRow("Infinity") << R"({"rating": Infinity})" << true << QJsonValue(999999);
        QTest::addRow("-Infinity") << R"({"rating": -Infinity})" << true << QJsonValue(-999999);
        QTest::addRow("no space") << R"({"rating":NaN})" << false << QJsonValue();
        QTest::addRow("two spaces") << R"({"rating":  Infinity})" << false << QJsonValue();
        QTest::addRow("in a list") << R"({"rating": [NaN]})" << false << QJsonValue();
        QTest::addRow("standard") << R"({"rating": 7.5})" << true << QJsonValue(7.5);
    }

    void tolerantDecoderRepairsOnlyTheExactForms() {
        QFETCH(QString, text);
        QFETCH(bool, parses);
        QFETCH(QJsonValue, rating);
        const std::optional<QJsonValue> json = _safeJsonDecode(text);
        QCOMPARE(json.has_value(), parses);
        if (parses)
            QCOMPARE(json->toObject().value(QStringLiteral("rating")), rating);
        // The plain parser accepts none of the non-standard numbers.
        if (text.contains(u"NaN") || text.contains(u"Infinity"))
            QVERIFY(!parseJson(text));
    }

    void bodyMustBeUtf8() {
        QVERIFY(decodeJsonBody(QStringLiteral(R"({"t": "ñ"})").toUtf8(), JsonDecoding::Plain));
        QVERIFY(!decodeJsonBody(QByteArray("{\"t\": \"\xF1\"}"), JsonDecoding::Plain));
        QVERIFY(!jsonBodyError(QByteArray("not json"), JsonDecoding::Tolerant).isEmpty());
    }

    void orderedObjectKeepsKeysAndEscapes() {
        const QByteArray body = writeOrderedJsonObject({
            {QStringLiteral("name"), QStringLiteral("Ana \"la\" ñ")},
            {QStringLiteral("avatar"), QStringLiteral("ra_solar")},
            {QStringLiteral("is_kids"), true},
        });
        QCOMPARE(
            body,
            QByteArray("{\"name\":\"Ana \\\"la\\\" ñ\",\"avatar\":\"ra_solar\",\"is_kids\":true}"));
        QVERIFY(parseJson(QString::fromUtf8(body)));
    }

    void firstTextFieldSkipsAbsentAndNull() {
        const QJsonObject body{{QStringLiteral("error"), QJsonValue::Null},
                               {QStringLiteral("message"), 42}};
        QCOMPARE(firstTextField(body, {QStringLiteral("error"), QStringLiteral("message")}),
                 std::optional<QString>(QStringLiteral("42")));
        QCOMPARE(firstTextField(body, {QStringLiteral("other")}), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestJsonBody)
#include "tst_json_body.moc"
