#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace kavex {

enum class HttpMethod { Get, Post, Put, Delete };

/// The largest answer body taken from the service. Whole catalogue pages stay far below it; a
/// larger one is cut off (and fails) rather than held in memory and parsed on the UI thread.
inline constexpr qint64 kMaxServiceBodyBytes = 8 * 1024 * 1024;

using RawHeader = QPair<QByteArray, QByteArray>;

/// One exchange with the service, fully described before it is sent.
struct ServiceRequest {
    HttpMethod method = HttpMethod::Get;
    QString url;                    // absolute, already percent-encoded
    QList<RawHeader> headers;       // sent in this order
    std::optional<QByteArray> body; // absent: no body at all
    std::chrono::milliseconds deadline{20000};
};

/// Whether an exchange found the service at all, whatever its outcome.
enum class ServiceContact {
    NotSent,  // refused before anything went out (no network, an address that is not allowed)
    NoAnswer, // nothing HTTP came back: refused, unknown host, no route, TLS, silent past deadline
    Answered, // an HTTP status arrived, even an error or an answer cut short
};

/// What came back. `status` is 0 when no complete HTTP answer arrived; `fault` then says why.
struct ServiceResponse {
    int status = 0;
    QByteArray body;
    QString fault; // empty when the exchange completed
    bool timedOut = false;
    ServiceContact contact = ServiceContact::NotSent;

    bool completed() const { return fault.isEmpty(); }
    /// The success test of almost every endpoint: a complete answer with status 200 exactly.
    bool isOk() const { return completed() && status == 200; }
};

/// Sends `request` through `network` and waits, on the calling (UI) event loop, for the complete
/// answer. The deadline bounds the whole exchange (connecting, sending, and receiving every byte
/// of the body), so a server that trickles its answer is cut at the deadline just like a silent
/// one. A body over kMaxServiceBodyBytes, declared or counted as it arrives, ends the exchange
/// at once as a failure; a body shorter than its declared length fails too. Redirects are
/// followed only within the same origin. Never throws.
QCoro::Task<ServiceResponse> sendServiceRequest(QNetworkAccessManager *network,
                                                ServiceRequest request);

} // namespace kavex
