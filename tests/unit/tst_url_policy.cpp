// Which addresses the client hands to the network and to the playback engine.
#include "core/network/url_policy.h"

#include <QTest>

using namespace kavex;

class TestUrlPolicy : public QObject {
    Q_OBJECT

private slots:
    void httpUrlsWithAHost_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("strict");   // the text, parsed strictly
        QTest::addColumn<bool>("tolerant"); // the text parsed tolerantly, then checked
        QTest::newRow("http") << "http://127.0.0.1:8080/media/a.mp4" << true << true;
        QTest::newRow("https, upper-case scheme")
            << "HTTPS://cdn.example/dl?token=x" << true << true;
        QTest::newRow("file") << "file:///etc/passwd" << false << false;
        QTest::newRow("bare path") << "/home/user/a.mp4" << false << false;
        QTest::newRow("other protocol") << "rtmp://host/live" << false << false;
        QTest::newRow("no host") << "http:///a.mp4" << false << false;
        QTest::newRow("engine protocol smuggling") << "av://lavfi:testsrc" << false << false;
        QTest::newRow("script") << "javascript:alert(1)" << false << false;
        QTest::newRow("empty") << "" << false << false;
        // A tolerant parse repairs the space; a strict one refuses the text.
        QTest::newRow("space in the path") << "https://img.example/a b.jpg" << false << true;
    }

    void httpUrlsWithAHost() {
        QFETCH(QString, url);
        QFETCH(bool, strict);
        QFETCH(bool, tolerant);
        QCOMPARE(isHttpUrlWithHost(url), strict);
        QCOMPARE(isHttpUrlWithHost(QUrl(url)), tolerant);
    }
};

QTEST_GUILESS_MAIN(TestUrlPolicy)
#include "tst_url_policy.moc"
