/*
 * Carries out one HTTP exchange and turns its outcome into a `ServiceResponse`.
 * `sendServiceRequest` checks the address, sends, and suspends until the reply finishes, with a
 * deadline timer and a size limit able to end it early. The checks afterwards run from the most
 * specific cause to the most general, and only an answer that passes them all is returned with its
 * status and body. HTTP error statuses count as completed exchanges.
 */
#include "data/services/service_request.h"

#include "core/logging/log_categories.h"
#include "core/logging/redact.h"
#include "core/network/reply_size_limit.h"
#include "core/network/url_policy.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopedPointer>
#include <QTimer>
#include <QUrl>

namespace kavex {

namespace {

// The names are static because a reference to them is returned.
const QByteArray &verb(HttpMethod method) {
    static const QByteArray get("GET"), post("POST"), put("PUT"), del("DELETE");
    switch (method) {
    case HttpMethod::Get:
        return get;
    case HttpMethod::Post:
        return post;
    case HttpMethod::Put:
        return put;
    case HttpMethod::Delete:
        break;
    }
    return del;
}

// Errors Qt reports for an HTTP status it considers a failure: the answer itself is complete.
bool isStatusError(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::NoError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::ContentConflictError:
    case QNetworkReply::ContentGoneError:
    case QNetworkReply::InternalServerError:
    case QNetworkReply::OperationNotImplementedError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::UnknownServerError:
        return true;
    // Failures of the connection itself land here, as does the `OperationCanceledError` that
    // `abort()` leaves behind.
    default:
        return false;
    }
}

// The default contact suits the checks made before sending; once a request has gone out, the
// caller must pass what it found.
ServiceResponse failure(QString fault, ServiceContact contact = ServiceContact::NotSent) {
    ServiceResponse response;
    response.fault = std::move(fault);
    response.contact = contact;
    return response;
}

ServiceResponse oversizedAnswer(ServiceContact contact) {
    return failure(QStringLiteral("Respuesta del servicio demasiado grande"), contact);
}

} // namespace

QCoro::Task<ServiceResponse> sendServiceRequest(QNetworkAccessManager *network,
                                                ServiceRequest request) {
    if (!network)
        co_return failure(QStringLiteral("Sin conexión de red configurada"));
    const QUrl url(request.url);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || !sendsPathAsWritten(url))
        co_return failure(QStringLiteral("Dirección de solicitud no válida"));

    QNetworkRequest networkRequest(url);
    // Qt 6 would by default also follow a redirect to another host.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::SameOriginRedirectPolicy);
    for (const RawHeader &header : std::as_const(request.headers))
        networkRequest.setRawHeader(header.first, header.second);

    QScopedPointer<QNetworkReply, QScopedPointerDeleteLater> reply;
    // An empty body that is present still takes the first branch; only an absent one is sent
    // without data.
    if (request.body)
        reply.reset(
            network->sendCustomRequest(networkRequest, verb(request.method), *request.body));
    else
        reply.reset(network->sendCustomRequest(networkRequest, verb(request.method)));

    // Declared before the timer so that it outlives it: the lambda writes to it by reference, and
    // the reply that serves as the connection's context lingers until its deferred deletion.
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply.get(),
                     [&timedOut, target = QPointer<QNetworkReply>(reply.get())] {
                         // Set before aborting, because `abort()` emits `finished` and that can
                         // resume the coroutine.
                         timedOut = true;
                         if (target)
                             target->abort();
                     });
    deadline.start(request.deadline);
    // Must be in place before the wait, since it watches the body while it arrives.
    ReplySizeLimit sizeLimit(reply.get(), kMaxServiceBodyBytes);

    QNetworkReply *const pending = reply.get();
    co_await pending;
    deadline.stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The status is known as soon as the headers are in. A reply that stalls in its body until the
    // deadline is therefore a time-out that still counts as `Answered`.
    const ServiceContact contact =
        status.isValid() ? ServiceContact::Answered : ServiceContact::NoAnswer;
    // The query is never logged: it carries sign-in codes, session ids and stream links.
    qCDebug(lcApi).noquote() << verb(request.method) << redactForLog(url.path(QUrl::FullyDecoded))
                             << (timedOut               ? QStringLiteral("time-out")
                                 : sizeLimit.exceeded() ? QStringLiteral("too large")
                                                        : status.toString());
    // This and the time-out are tested before the reply's error, which for an exchange cut off on
    // this side would only give a general message.
    if (sizeLimit.exceeded())
        co_return oversizedAnswer(contact);
    if (timedOut) {
        ServiceResponse response = failure(QStringLiteral("Tiempo de espera agotado"), contact);
        response.timedOut = true;
        co_return response;
    }
    // A status alone is not enough: if the connection drops after a 200, the error is not a status
    // error and the exchange fails. A 404 reports `ContentNotFoundError`, passes, and keeps its
    // status and body.
    if (!status.isValid() || !isStatusError(reply->error()))
        co_return failure(reply->errorString(), contact);

    ServiceResponse response;
    response.status = status.toInt();
    response.contact = contact;
    response.body = reply->readAll();
    // Checks the bytes actually read as well, before the body is handed on.
    if (sizeLimit.exceeded(response.body.size()))
        co_return oversizedAnswer(contact);
    // What arrived of a cut answer can still read as valid JSON (a list cut after whitespace).
    if (endsShortOfDeclaredLength(reply.get(), response.body.size()))
        co_return failure(QStringLiteral("Respuesta del servicio incompleta"), contact);
    co_return response;
}

} // namespace kavex
