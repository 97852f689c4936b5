#include "startup/qml_network_policy.h"

#include "core/logging/log_categories.h"
#include "core/logging/redact.h"

#include <QMetaObject>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace kavex {

namespace {

// A reply that has already failed. Its listeners connect only after createRequest returns, so
// the failure is announced on the next turn of the event loop, as a real reply's would be.
class RefusedReply final : public QNetworkReply {
public:
    RefusedReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request,
                 QObject *parent)
        : QNetworkReply(parent) {
        setRequest(request);
        setUrl(request.url());
        setOperation(operation);
        // Opening clears the error text, so it comes first.
        open(ReadOnly | Unbuffered);
        setError(ContentAccessDenied, QStringLiteral("QML may not load from the network"));
        setFinished(true);
        QMetaObject::invokeMethod(
            this,
            [this] {
                emit errorOccurred(error());
                emit finished();
            },
            Qt::QueuedConnection);
    }

    void abort() override {}

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

} // namespace

bool LocalOnlyNetworkAccessManager::isLocal(const QUrl &url) {
    const QString scheme = url.scheme();
    return scheme == QLatin1String("file") || scheme == QLatin1String("qrc");
}

QNetworkReply *LocalOnlyNetworkAccessManager::createRequest(Operation operation,
                                                            const QNetworkRequest &request,
                                                            QIODevice *outgoingData) {
    if (isLocal(request.url()))
        return QNetworkAccessManager::createRequest(operation, request, outgoingData);
    qCWarning(lcUi).noquote() << "QML network load refused:"
                              << redactForLog(request.url().toString(QUrl::RemoveUserInfo));
    return new RefusedReply(operation, request, this);
}

QmlNetworkPolicy &QmlNetworkPolicy::instance() {
    static QmlNetworkPolicy policy;
    return policy;
}

QNetworkAccessManager *QmlNetworkPolicy::create(QObject *parent) {
    return new LocalOnlyNetworkAccessManager(parent);
}

} // namespace kavex
