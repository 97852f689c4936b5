/*
 * Pins down how the bytes of a body become JSON and how an ordered object is written. Bytes must
 * first be well-formed UTF-8; then either the plain parser takes them or the tolerant decoder,
 * which also accepts three non-standard numbers in one exact spelling. Refusal shows as an empty
 * optional, and jsonBodyError gives the text that goes with it. The written object is fed back to
 * the parser to show that it is valid JSON. The slots share no state.
 */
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

        // The repaired forms have exactly one space after the colon. NaN reads as null, and the
        // infinities become 999999 and -999999, since JSON has no number for them.
        QTest::addRow("NaN") << R"({"rating": NaN})" << true << QJsonValue(QJsonValue::Null);
        QTest::addRow("Infinity") << R"({"rating": Infinity})" << true << QJsonValue(999999);
        QTest::addRow("-Infinity") << R"({"rating": -Infinity})" << true << QJsonValue(-999999);
        // Without that one space nothing is repaired, and the whole body is refused rather than
        // just the field.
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
        // Comes before the value is read: QCOMPARE leaves the slot on a mismatch, so json is not
        // dereferenced while empty.
        QCOMPARE(json.has_value(), parses);
        if (parses)
            QCOMPARE(json->toObject().value(QStringLiteral("rating")), rating);
        // The plain parser accepts none of the non-standard numbers.
        if (text.contains(u"NaN") || text.contains(u"Infinity"))
            QVERIFY(!parseJson(text));
    }

    void bodyMustBeUtf8_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("isUtf8");

        QTest::addRow("two bytes") << QByteArray("{\"t\": \"\xC3\xB1\"}") << true;
        QTest::addRow("four bytes") << QByteArray("{\"t\": \"\xF0\x9F\x98\x80\"}") << true;
        // U+FFFE is a noncharacter but its encoding is well formed, so it has to pass.
        QTest::addRow("noncharacter") << QByteArray("{\"t\": \"\xEF\xBF\xBE\"}") << true;
        QTest::addRow("byte order mark") << QByteArray("\xEF\xBB\xBF{\"t\": 1}") << true;
        // 0xF1 is ñ in Latin-1. In UTF-8 it opens a four-byte sequence, and the quote that follows
        // cannot continue one.
        QTest::addRow("Latin-1 byte") << QByteArray("{\"t\": \"\xF1\"}") << false;
        // C0 AF spells "/" (0x2F) in two bytes where one is enough; UTF-8 allows just the shortest
        // form.
        QTest::addRow("overlong slash") << QByteArray("{\"t\": \"\xC0\xAF\"}") << false;
        QTest::addRow("overlong three bytes") << QByteArray("{\"t\": \"\xE0\x80\xAF\"}") << false;
        QTest::addRow("overlong four bytes")
            << QByteArray("{\"t\": \"\xF0\x80\x80\xAF\"}") << false;
        // ED A0 80 would be U+D800 and the next row's ED BF BF U+DFFF, the two ends of the
        // surrogate range, which has no place in UTF-8.
        QTest::addRow("high surrogate") << QByteArray("{\"t\": \"\xED\xA0\x80\"}") << false;
        QTest::addRow("low surrogate") << QByteArray("{\"t\": \"\xED\xBF\xBF\"}") << false;
        QTest::addRow("past U+10FFFF") << QByteArray("{\"t\": \"\xF4\x90\x80\x80\"}") << false;
        // E2 announces three bytes, but the closing quote comes after two.
        QTest::addRow("cut sequence") << QByteArray("{\"t\": \"\xE2\x82\"}") << false;
        QTest::addRow("stray continuation") << QByteArray("{\"t\": \"\x80\"}") << false;
        QTest::addRow("in a key") << QByteArray("{\"\xED\xA0\x80\": 1}") << false;
        QTest::addRow("after the value") << QByteArray("{\"t\": 1}\xC0\xAF") << false;
    }

    // Plain JSON is parsed from the bytes, the tolerant kind from decoded text: both refuse
    // the same bodies, and what they take reads as the text would.
    void bodyMustBeUtf8() {
        QFETCH(QByteArray, body);
        QFETCH(bool, isUtf8);
        QCOMPARE(decodeUtf8Body(body).has_value(), isUtf8);
        const std::optional<QJsonValue> plain = decodeJsonBody(body, JsonDecoding::Plain);
        QCOMPARE(plain.has_value(), isUtf8);
        QCOMPARE(decodeJsonBody(body, JsonDecoding::Tolerant).has_value(), isUtf8);
        // Parsing the bytes and parsing the decoded text must give the same value, also for the
        // body that starts with a byte order mark.
        if (isUtf8)
            QCOMPARE(*plain, *parseJson(*decodeUtf8Body(body)));
        else
            QVERIFY(!jsonBodyError(body, JsonDecoding::Plain).isEmpty());
        // Well-formed UTF-8 that is not JSON must be given an error text as well.
        QVERIFY(!jsonBodyError(QByteArray("not json"), JsonDecoding::Tolerant).isEmpty());
    }

    void orderedObjectKeepsKeysAndEscapes() {
        // A QJsonObject would sort these keys to avatar, is_kids, name. The order chosen here
        // differs from that, so a writer that went through one would fail.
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

    // The null under "error" counts as absent, so the search moves on to "message", whose number
    // is returned as the text "42".
    void firstTextFieldSkipsAbsentAndNull() {
        const QJsonObject body{{QStringLiteral("error"), QJsonValue::Null},
                               {QStringLiteral("message"), 42}};
        QCOMPARE(firstTextField(body, {QStringLiteral("error"), QStringLiteral("message")}),
                 std::optional<QString>(QStringLiteral("42")));
        // With no usable field the result is no value, not an empty text.
        QCOMPARE(firstTextField(body, {QStringLiteral("other")}), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestJsonBody)
#include "tst_json_body.moc"
