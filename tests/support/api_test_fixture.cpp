#include "api_test_fixture.h"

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

void ApiTestFixture::signIn(const QString &token) {
    QCoro::waitFor(tokens.writeToken(token));
}

std::optional<QString> ApiTestFixture::storedToken() {
    return QCoro::waitFor(tokens.readToken());
}

} // namespace kavex::test
