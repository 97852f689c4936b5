#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QString>

namespace kavex::test {

/// Requests to the demo service made by a test on a device of its own: to prepare an account
/// before the program starts and to check what the program did on the service.
class ServiceCalls {
public:
    static constexpr auto kAccessValue = "kavex_sec_0123456789abcdef0123456789abcdef";

    /// `token` signs the calls in; empty for the calls that need no session.
    ServiceCalls(QString baseUrl, QString token = {});

    /// The status of the answer; its body is kept in `lastBody()`.
    int call(const QByteArray &method, const QString &path, const QByteArray &body = {});
    QByteArray get(const QString &path);
    /// Puts the demo's "Amanecer en Marte" (m05, a one-minute movie) in the profile's
    /// "Continuar viendo", played through `link` up to `positionMs`. The status of the answer.
    int addMovieToHistory(const QString &profileId, const QString &link, qint64 positionMs);
    QByteArray lastBody() const { return m_lastBody; }
    void setToken(QString token) { m_token = std::move(token); }

private:
    QString m_baseUrl;
    QString m_token;
    QNetworkAccessManager m_network;
    QByteArray m_lastBody;
};

} // namespace kavex::test
