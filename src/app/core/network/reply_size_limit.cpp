#include "core/network/reply_size_limit.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>

namespace kavex {

ReplySizeLimit::ReplySizeLimit(QNetworkReply *reply, qint64 maxBytes)
    : m_reply(reply)
    , m_maxBytes(maxBytes) {
    if (!reply)
        return;
    m_headers = QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this] {
        bool known = false;
        const qint64 declared =
            m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known)
            check(declared);
    });
    // Counts what arrived, decompressed or not, in whatever pieces the network gives.
    m_progress = QObject::connect(
        reply, &QNetworkReply::downloadProgress, reply,
        [this](qint64 received, qint64 total) { check(std::max(received, total)); });
}

ReplySizeLimit::~ReplySizeLimit() {
    QObject::disconnect(m_headers);
    QObject::disconnect(m_progress);
}

void ReplySizeLimit::check(qint64 bytes) {
    if (m_exceeded || bytes <= m_maxBytes)
        return;
    m_exceeded = true;
    // Last: the abort may finish the reply and resume its awaiting caller right here.
    m_reply->abort();
}

bool endsShortOfDeclaredLength(const QNetworkReply *reply, qint64 bodyBytes) {
    bool known = false;
    const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    return known && bodyBytes < declared;
}

} // namespace kavex
