#pragma once

#include <QMetaObject>
#include <QtGlobal>

class QNetworkReply;

namespace kavex {

/// Ends a reply as soon as its body is known to be larger than `maxBytes`: from the declared
/// Content-Length when the headers arrive, else from the bytes received so far, so a server
/// that sends more than it declared, or declares nothing, is cut while it sends. Memory held for
/// one reply thus stays near the limit, whatever the server does.
///
/// Lives beside the reply on the caller's (UI) thread and must not outlive it; it watches the
/// reply from construction to destruction.
class ReplySizeLimit {
public:
    ReplySizeLimit(QNetworkReply *reply, qint64 maxBytes);
    ~ReplySizeLimit();

    ReplySizeLimit(const ReplySizeLimit &) = delete;
    ReplySizeLimit &operator=(const ReplySizeLimit &) = delete;

    /// Whether the reply was ended for its size, or `finishedBody` (the body as read once the
    /// reply finished, after any decompression) is over the limit anyway.
    bool exceeded(qint64 finishedBody = 0) const { return m_exceeded || finishedBody > m_maxBytes; }

private:
    void check(qint64 bytes);

    QNetworkReply *m_reply;
    qint64 m_maxBytes;
    bool m_exceeded = false;
    QMetaObject::Connection m_headers;
    QMetaObject::Connection m_progress;
};

/// Whether a finished reply's body (`bodyBytes`, as read) stops short of the Content-Length its
/// headers declared. Qt may finish a reply whose connection dropped mid-body (a reset, notably)
/// without an error, handing over what arrived as if it were the whole body. A body Qt
/// decompresses has no declared length left to compare (Qt removes it), so it never counts.
bool endsShortOfDeclaredLength(const QNetworkReply *reply, qint64 bodyBytes);

} // namespace kavex
