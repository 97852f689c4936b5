#pragma once

#include <QNetworkAccessManager>
#include <QQmlNetworkAccessManagerFactory>

namespace kavex {

/// The network manager a QML engine is given: it reads local files and resources and refuses
/// every other URL, with one log line each. Remote pictures reach the views only through the
/// image loader, which keeps its own size limits and headers; anything else QML would fetch
/// (an Image or Loader pointed at a URL, an <img> inside rich text) ends in an error reply.
class LocalOnlyNetworkAccessManager final : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

    static bool isLocal(const QUrl &url);

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override;
};

/// Hands every engine a LocalOnlyNetworkAccessManager. Engines call it from their loader
/// threads too; it keeps no state. Engines do not own their factory: this one lives for the
/// whole program.
class QmlNetworkPolicy final : public QQmlNetworkAccessManagerFactory {
public:
    static QmlNetworkPolicy &instance();

    QNetworkAccessManager *create(QObject *parent) override;
};

} // namespace kavex
