/*
 * Runs one HTTP request at a time against the demo service and holds the test until it ends, so
 * that a test reads as a list of steps. The helpers build a path and a body and pass them to
 * call(), which returns the status and leaves the body in m_lastBody until the next call replaces
 * it.
 */
#include "service_calls.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>
#include <QUrl>

namespace kavex::test {

ServiceCalls::ServiceCalls(QString baseUrl, QString token)
    : m_baseUrl(std::move(baseUrl))
    , m_token(std::move(token)) {}

int ServiceCalls::call(const QByteArray &method, const QString &path, const QByteArray &body) {
    QNetworkRequest request(QUrl(m_baseUrl + path));
    request.setRawHeader("X-API-Token", kAccessValue);
    if (!m_token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + m_token.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply *reply = m_network.sendCustomRequest(request, method, body);
    // The reply advances through the event loop, which qWaitFor keeps running. It gives up after 5
    // s; with no status received by then, the attribute is invalid and toInt() makes it 0.
    QTest::qWaitFor([&] { return reply->isFinished(); }, 5000);
    m_lastBody = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

// The status is dropped, so the body of an error answer comes back like any other.
QByteArray ServiceCalls::get(const QString &path) {
    call("GET", path);
    return m_lastBody;
}

int ServiceCalls::addMovieToHistory(const QString &profileId, const QString &link,
                                    qint64 positionMs) {
    const QJsonObject entry{{"mediaId", "m05"},
                            {"title", "Amanecer en Marte"},
                            {"type", "movie"},
                            {"rawUrl", link},
                            {"positionMillis", positionMs},
                            {"durationMillis", 60000},
                            {"updatedAt", "2026-12-01T10:00:00.000"}};
    return call("POST", QStringLiteral("/api/user/profiles/%1/history").arg(profileId),
                QJsonDocument(entry).toJson());
}

} // namespace kavex::test
