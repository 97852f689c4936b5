/*
 * Runs sample log lines through redactForLog and checks each result twice: the secret must be gone
 * and the harmless part must still be readable. The data function supplies the rows, and the test
 * of the same name runs once per row. A last test passes a line without secrets and expects it
 * back unchanged.
 */
#include "core/logging/redact.h"

#include <QTest>

using namespace kavex;

class TestRedact : public QObject {
    Q_OBJECT

private slots:
    void secretsNeverSurvive_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("kept");

        QTest::addRow("bearer") << "Authorization: Bearer abc.def-123"
                                << "abc.def-123"
                                << "Authorization";
        // The secret column holds only the first 20 digits after the prefix, so this row also
        // fails if the output keeps that leading part and cuts just the tail.
        QTest::addRow("api header") << "X-API-Token: kavex_sec_00112233445566778899aabbccddeeff"
                                    << "00112233445566778899"
                                    << "X-API-Token";
        // The kept value comes after the secret, so redacting the whole rest of the line would
        // fail here.
        QTest::addRow("json token") << R"({"token": "s3cr3t-value", "user": "ana"})"
                                    << "s3cr3t-value"
                                    << "ana";
        QTest::addRow("code query") << "GET /api/auth/activate/check?code=AB12CD"
                                    << "AB12CD"
                                    << "/api/auth/activate/check";
        QTest::addRow("signed url") << "opening https://cdn.example/v.mp4?sig=xyz&exp=99"
                                    << "xyz"
                                    << "https://cdn.example/v.mp4";
        QTest::addRow("qr session") << "session_id=9f8e7d"
                                    << "9f8e7d"
                                    << "session_id";
    }

    void secretsNeverSurvive() {
        QFETCH(QString, input);
        QFETCH(QString, secret);
        QFETCH(QString, kept);
        const QString out = redactForLog(input);
        QVERIFY2(!out.contains(secret), qPrintable(out));
        QVERIFY2(out.contains(kept), qPrintable(out));
    }

    void plainTextUnchanged() {
        const QString text = QStringLiteral("GET /api/contents 200 (24 items)");
        QCOMPARE(redactForLog(text), text);
    }
};

QTEST_GUILESS_MAIN(TestRedact)
#include "tst_redact.moc"
