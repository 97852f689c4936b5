#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QQueue>
#include <QString>
#include <QTcpServer>
#include <chrono>
#include <functional>
#include <optional>

class QTcpSocket;

namespace kavex::test {

/// One request as it arrived on the wire.
struct RecordedRequest {
    QByteArray method;
    QByteArray target;                            // path and query, exactly as sent
    QList<QPair<QByteArray, QByteArray>> headers; // in the order sent
    QByteArray body;

    /// The value of the first header with this name (any case); empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    /// Header names in order, keeping only those listed in `names` (compared without case).
    QList<QByteArray> headerOrder(const QList<QByteArray> &names) const;
};

/// One scripted answer.
struct ScriptedResponse {
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers{{"Content-Type", "application/json"}};
    std::chrono::milliseconds delay{0}; // silence before the answer starts
    int trickleBytes = 0;               // > 0: the body goes out this many bytes at a time
    std::chrono::milliseconds trickleInterval{100};
    /// Sent without a Content-Length, the body ending where the server closes the connection.
    /// A Content-Length given in `headers` is sent as it is, in place of the real one.
    bool closeAfterBody = false;
    /// Sent with "Transfer-Encoding: chunked" and no Content-Length: each piece of the body (see
    /// `trickleBytes`; the whole body when it is 0) is one chunk, and the last chunk follows.
    bool chunked = false;
    /// >= 0: once this many bytes of the body (as sent, chunk framing included) are out and have
    /// had a moment to arrive, the connection is reset (RST), never closed, and the rest never
    /// goes out.
    qsizetype resetAfterBytes = -1;

    static ScriptedResponse json(int status, const QByteArray &body);
};

/// A small HTTP/1.1 server on 127.0.0.1 for the service client's tests. It records every
/// request and answers them in order with the scripted answers; when none is left it answers
/// 404 with an empty JSON object. Connections are kept alive, as the client expects.
class ScriptedHttpServer : public QObject {
    Q_OBJECT

public:
    explicit ScriptedHttpServer(QObject *parent = nullptr);

    /// Any loopback address serves as another host (127.0.0.2, for example).
    bool listen(const QHostAddress &address = QHostAddress::LocalHost);
    /// "http://<address>:<port>", the port kept while the server is stopped.
    QString baseUrl() const;
    /// The service goes down: the port refuses connections and the open ones are dropped.
    void stopListening();
    /// The service comes back on the same port.
    bool resumeListening();

    /// Chooses an answer from the request itself (by path, for example). It is asked first;
    /// when it gives nullopt the scripted answers apply as usual. Called on the server's thread.
    using Responder = std::function<std::optional<ScriptedResponse>(const RecordedRequest &)>;
    void setResponder(Responder responder) { m_responder = std::move(responder); }

    void enqueue(const ScriptedResponse &response);
    void enqueue(int status, const QByteArray &body) {
        enqueue(ScriptedResponse::json(status, body));
    }

    const QList<RecordedRequest> &requests() const { return m_requests; }
    /// How many requests so far had a target starting with `prefix` (for QML tests).
    Q_INVOKABLE int requestCount(const QString &prefix) const;
    /// The last request; fails the running test when there is none.
    RecordedRequest lastRequest() const;
    /// Requests whose connection the client closed before their whole answer was sent: the
    /// client gave up (its deadline) rather than the server finishing.
    int abandonedCount() const { return m_abandoned; }
    void reset();

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const ScriptedResponse &response);

    QTcpServer m_server;
    QHostAddress m_address{QHostAddress::LocalHost};
    quint16 m_port = 0;
    QQueue<ScriptedResponse> m_script;
    Responder m_responder;
    QList<RecordedRequest> m_requests;
    int m_abandoned = 0;
};

} // namespace kavex::test
