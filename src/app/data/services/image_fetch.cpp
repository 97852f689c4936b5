/*
 * Downloads one picture and gives back either its complete bytes or an empty array. While the
 * coroutine waits for the reply, a single-shot timer bounds the time and a size limit watches the
 * body. Afterwards the body is accepted only if neither limit was hit, the network reported no
 * error, the status is 200 and the length is not short of the declared one. Callers cannot tell
 * the failures apart; the reason goes to the debug log alone.
 */
#include "data/services/image_fetch.h"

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

// `url` is taken by value so that it lives in the coroutine's frame and is still valid for the log
// line after the wait.
QCoro::Task<QByteArray> fetchImageBytes(QNetworkAccessManager *network, QString url,
                                        std::chrono::milliseconds limit) {
    // Parsed tolerantly: catalog picture links may carry characters a browser would repair.
    const QUrl target(url);
    if (!network || !isHttpUrlWithHost(target))
        co_return QByteArray();

    QNetworkRequest request(target);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setRawHeader(
        QByteArrayLiteral("Accept"),
        QByteArrayLiteral("image/avif,image/webp,image/apng,image/svg+xml,image/*,*/*;q=0.8"));
    request.setRawHeader(QByteArrayLiteral("User-Agent"), QByteArrayLiteral("KAVEX-App/1.0"));

    // Released through deleteLater because the coroutine may be resumed from one of the reply's
    // own signals, where deleting it directly would be unsafe.
    QScopedPointer<QNetworkReply, QScopedPointerDeleteLater> reply(network->get(request));
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply.get(),
                     [&timedOut, replyPointer = QPointer<QNetworkReply>(reply.get())] {
                         // Set before the abort: abort() emits finished() at once, which may
                         // resume the coroutine inside this call, and it must already find the
                         // flag true.
                         timedOut = true;
                         if (replyPointer)
                             replyPointer->abort();
                     });
    deadline.start(limit);
    ReplySizeLimit sizeLimit(reply.get(), kMaxImageBytes);
    QNetworkReply *const pending = reply.get();
    co_await pending;
    deadline.stop();

    // Reads as 0 when no HTTP answer arrived, for instance after a failed connection.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QByteArray bytes;
    if (!timedOut && !sizeLimit.exceeded() && reply->error() == QNetworkReply::NoError &&
        status == 200)
        bytes = reply->readAll();
    // A cut picture would be kept in both caches and shown half drawn on every later start.
    const bool cutShort = endsShortOfDeclaredLength(reply.get(), bytes.size());
    // Emptying the bytes sends a short body down the same failure path as the other cases.
    if (cutShort)
        bytes.clear();
    // The limit is asked again with the size actually read. An empty body counts as a failure even
    // with status 200.
    if (bytes.isEmpty() || sizeLimit.exceeded(bytes.size())) {
        // Image URLs may be signed through their query: only the redacted form is logged.
        qCDebug(lcImage).noquote()
            << "image not loaded:" << redactForLog(url)
            << (timedOut                           ? QStringLiteral("time-out")
                : sizeLimit.exceeded(bytes.size()) ? QStringLiteral("too large")
                : cutShort                         ? QStringLiteral("cut short")
                                                   : QString::number(status));
        co_return QByteArray();
    }
    co_return bytes;
}

} // namespace kavex
