#include "scripted_http_server.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <sys/socket.h>

namespace kavex::test {

namespace {

const char *reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Per-connection parsing state, kept on the socket so a request may arrive in pieces.
const char *const kBufferProperty = "kavexBuffer";
// Answers started on the socket but not completely written yet.
const char *const kPendingProperty = "kavexPending";

// Drops the connection with a reset rather than an orderly close: a zero linger time makes the
// system send RST and discard whatever has not left yet.
void resetConnection(QTcpSocket *socket) {
    const linger hard{1, 0};
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    socket->abort();
}

void addPending(QTcpSocket *socket, int delta) {
    socket->setProperty(kPendingProperty, socket->property(kPendingProperty).toInt() + delta);
}

} // namespace

QByteArray RecordedRequest::header(const QByteArray &name) const {
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QByteArray();
}

bool RecordedRequest::hasHeader(const QByteArray &name) const {
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QList<QByteArray> RecordedRequest::headerOrder(const QList<QByteArray> &names) const {
    QList<QByteArray> order;
    for (const auto &entry : headers) {
        for (const QByteArray &name : names) {
            if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
                order.append(name);
        }
    }
    return order;
}

ScriptedResponse ScriptedResponse::json(int status, const QByteArray &body) {
    ScriptedResponse response;
    response.status = status;
    response.body = body;
    return response;
}

ScriptedHttpServer::ScriptedHttpServer(QObject *parent)
    : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedHttpServer::onNewConnection);
}

bool ScriptedHttpServer::listen(const QHostAddress &address) {
    if (!m_server.listen(address, 0))
        return false;
    m_address = address;
    m_port = m_server.serverPort();
    return true;
}

QString ScriptedHttpServer::baseUrl() const {
    return QStringLiteral("http://%1:%2").arg(m_address.toString()).arg(m_port);
}

void ScriptedHttpServer::stopListening() {
    m_server.close();
    // Kept-alive connections would still be answered; a service that is down answers nothing.
    for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>())
        socket->abort();
}

bool ScriptedHttpServer::resumeListening() {
    return m_server.listen(m_address, m_port);
}

void ScriptedHttpServer::enqueue(const ScriptedResponse &response) {
    m_script.enqueue(response);
}

RecordedRequest ScriptedHttpServer::lastRequest() const {
    if (m_requests.isEmpty()) {
        QTest::qFail("no request reached the server", __FILE__, __LINE__);
        return RecordedRequest();
    }
    return m_requests.last();
}

int ScriptedHttpServer::requestCount(const QString &prefix) const {
    const QByteArray wanted = prefix.toUtf8();
    return static_cast<int>(
        std::count_if(m_requests.begin(), m_requests.end(), [&](const RecordedRequest &request) {
            return request.target.startsWith(wanted);
        }));
}

void ScriptedHttpServer::reset() {
    m_script.clear();
    m_requests.clear();
    m_abandoned = 0;
}

void ScriptedHttpServer::onNewConnection() {
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            if (socket->property(kPendingProperty).toInt() > 0)
                ++m_abandoned;
            socket->deleteLater();
        });
    }
}

void ScriptedHttpServer::onReadyRead(QTcpSocket *socket) {
    QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
    for (;;) {
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            break;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        RecordedRequest request;
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        qsizetype contentLength = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers.append({name, value});
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                contentLength = value.toLongLong();
        }
        const qsizetype bodyStart = headerEnd + 4;
        if (buffer.size() - bodyStart < contentLength)
            break;
        request.body = buffer.mid(bodyStart, contentLength);
        buffer.remove(0, bodyStart + contentLength);

        m_requests.append(request);
        if (std::optional<ScriptedResponse> chosen =
                m_responder ? m_responder(request) : std::nullopt)
            answer(socket, *chosen);
        else
            answer(socket,
                   m_script.isEmpty() ? ScriptedResponse::json(404, "{}") : m_script.dequeue());
    }
    socket->setProperty(kBufferProperty, buffer);
}

void ScriptedHttpServer::answer(QTcpSocket *socket, const ScriptedResponse &response) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                      reasonPhrase(response.status) + "\r\n";
    bool lengthGiven = false;
    for (const auto &[name, value] : response.headers) {
        head += name + ": " + value + "\r\n";
        lengthGiven = lengthGiven || name.compare("Content-Length", Qt::CaseInsensitive) == 0;
    }
    if (response.chunked)
        head += "Transfer-Encoding: chunked\r\n";
    if (response.closeAfterBody)
        head += "Connection: close\r\n";
    else if (!lengthGiven && !response.chunked)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += "\r\n";

    // The body as it goes on the wire, in the pieces it is sent in.
    QList<QByteArray> pieces;
    const qsizetype pieceSize = response.trickleBytes > 0
                                    ? response.trickleBytes
                                    : std::max<qsizetype>(1, response.body.size());
    for (qsizetype offset = 0; offset < response.body.size(); offset += pieceSize) {
        const QByteArray piece = response.body.mid(offset, pieceSize);
        pieces.append(response.chunked
                          ? QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n"
                          : piece);
    }
    if (response.chunked)
        pieces.append("0\r\n\r\n");
    bool reset = false;
    if (response.resetAfterBytes >= 0) {
        qsizetype left = response.resetAfterBytes;
        QList<QByteArray> kept;
        for (const QByteArray &piece : std::as_const(pieces)) {
            if (left <= 0)
                break;
            kept.append(piece.left(left));
            left -= kept.last().size();
        }
        pieces = kept;
        reset = true;
    }

    addPending(socket, 1);
    const QPointer<QTcpSocket> target(socket);
    // The whole answer is out: the connection closes when the body's end is not declared, or is
    // reset once what was sent has reached the client.
    const auto finish = [reset, close = response.closeAfterBody](QTcpSocket *socket) {
        addPending(socket, -1);
        if (reset) {
            QTimer::singleShot(100, socket, [socket] { resetConnection(socket); });
        } else if (close) {
            socket->disconnectFromHost();
        }
    };
    const auto send = [target, head, pieces, response, finish] {
        if (!target)
            return;
        if (response.trickleBytes <= 0) {
            target->write(head + pieces.join());
            finish(target);
            return;
        }
        target->write(head);
        // The body in small pieces: the client keeps receiving bytes, so only a deadline on
        // the whole exchange can end it.
        auto *timer = new QTimer(target);
        auto next = std::make_shared<qsizetype>(0);
        QObject::connect(timer, &QTimer::timeout, target, [target, timer, next, pieces, finish] {
            // Paced by the client: a piece waits until the previous one has left, so an answer
            // the client gives up on counts as abandoned.
            if (target->bytesToWrite() > 0)
                return;
            if (*next < pieces.size())
                target->write(pieces.at((*next)++));
            if (*next >= pieces.size()) {
                timer->deleteLater();
                finish(target);
            }
        });
        timer->start(response.trickleInterval);
    };
    if (response.delay.count() > 0)
        QTimer::singleShot(response.delay, socket, send);
    else
        send();
}

} // namespace kavex::test
