#pragma once

#include "data/services/image_loader_service.h"
#include "scripted_http_server.h"

#include <QNetworkAccessManager>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

namespace kavex::test {

/// The image loader pointed at a fresh picture server (see pictureResponder) and a fresh cache
/// root. Its destructor waits until no download is running or queued, so the next test starts
/// with every slot free.
struct ImageLoaderFixture {
    explicit ImageLoaderFixture(std::chrono::milliseconds limit = std::chrono::seconds(5));
    ~ImageLoaderFixture();

    static ImageLoaderService &loader() { return ImageLoaderService::instance(); }

    QString url(const QString &path) const { return server.baseUrl() + path; }
    /// Path and query of every request that reached the server, in order.
    QStringList targets() const;
    /// Where the disk cache keeps `url`.
    QString storedFile(const QString &url) const;

    QTemporaryDir cacheRoot;
    ScriptedHttpServer server;
    QNetworkAccessManager network;
};

/// One request to the loader, running on its own; `cancel` is set once it has to wait.
struct LoadRequest {
    bool done = false;
    QByteArray bytes;
    ImageLoaderService::CancelAction cancel;
};

std::shared_ptr<LoadRequest> startLoad(const QString &url);

/// Occupies every download slot of the loader; the slots then free one at a time, 150 ms
/// apart from 500 ms on, so the order in which queued downloads start is plain to see.
QList<std::shared_ptr<LoadRequest>> fillDownloadSlots(const ImageLoaderFixture &fixture);

bool allDone(const QList<std::shared_ptr<LoadRequest>> &requests);

} // namespace kavex::test
