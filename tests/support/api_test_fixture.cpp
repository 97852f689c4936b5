#include "api_test_fixture.h"

#include <QNetworkReply>
#include <QPointer>
#include <QTest>

namespace kavex::test {

ApiTestFixture::ApiTestFixture(ServiceTimeouts timeouts) {
    if (!server.listen())
        QTest::qFail("the scripted server could not listen", __FILE__, __LINE__);
    config.serviceBaseUrl = server.baseUrl();
    config.apiAccessValue = QString::fromLatin1(kAccessValue);
    config.clientIdentifier = QString::fromLatin1(kClientIdentifier);
    config.telegramMessageHost = QStringLiteral("t.me");
    ApiService::instance().configure(config, &network, &tokens, timeouts);
}

ApiTestFixture::~ApiTestFixture() {
    endRequests();
}

void ApiTestFixture::endRequests() {
    // Ending one request can send the next (a store's queued mirror), so until none is left.
    for (int round = 0; round < 100; ++round) {
        QList<QPointer<QNetworkReply>> unfinished;
        for (QNetworkReply *reply : network.findChildren<QNetworkReply *>()) {
            if (!reply->isFinished())
                unfinished.append(reply);
        }
        if (unfinished.isEmpty())
            return;
        for (const QPointer<QNetworkReply> &reply : std::as_const(unfinished)) {
            if (reply)
                reply->abort();
        }
    }
    QTest::qFail("requests kept following each other", __FILE__, __LINE__);
}

void ApiTestFixture::signIn(const QString &token) {
    QCoro::waitFor(tokens.writeToken(token));
}

std::optional<QString> ApiTestFixture::storedToken() {
    return QCoro::waitFor(tokens.readToken());
}

} // namespace kavex::test
