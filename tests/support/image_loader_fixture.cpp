#include "image_loader_fixture.h"

#include "picture_fixtures.h"

#include <QCoroTask>
#include <QDir>
#include <QTest>
#include <algorithm>

namespace kavex::test {

ImageLoaderFixture::ImageLoaderFixture(std::chrono::milliseconds limit) {
    server.setResponder(pictureResponder());
    if (!server.listen())
        qFatal("no local port for the picture server");
    loader().configure(&network, cacheRoot.path(), ImageLoaderSettings{limit});
}

ImageLoaderFixture::~ImageLoaderFixture() {
    const bool idle = QTest::qWaitFor(
        [] { return loader().activeCount() == 0 && loader().queuedCount() == 0; }, 20000);
    if (!idle)
        qWarning("image downloads still running after the test");
    if (ImageDiskCache *disk = loader().diskCache())
        disk->waitForIdle();
}

QStringList ImageLoaderFixture::targets() const {
    QStringList list;
    for (const RecordedRequest &request : server.requests())
        list << QString::fromUtf8(request.target);
    return list;
}

QString ImageLoaderFixture::storedFile(const QString &url) const {
    return QDir(cacheRoot.path())
        .filePath(QStringLiteral("kavex_img_cache/") + ImageDiskCache::urlToFilename(url));
}

std::shared_ptr<LoadRequest> startLoad(const QString &url) {
    auto state = std::make_shared<LoadRequest>();
    [](std::shared_ptr<LoadRequest> state, QString url) -> QCoro::Task<void> {
        ImageLoaderService::RegisterCancel keep = [state](ImageLoaderService::CancelAction c) {
            state->cancel = c;
        };
        QCoro::Task<QByteArray> load = ImageLoaderService::instance().loadImage(url, keep);
        state->bytes = co_await load;
        state->done = true;
    }(state, url);
    return state;
}

QList<std::shared_ptr<LoadRequest>> fillDownloadSlots(const ImageLoaderFixture &fixture) {
    QList<std::shared_ptr<LoadRequest>> busy;
    for (int i = 0; i < ImageLoaderService::kMaxActiveDownloads; ++i)
        busy << startLoad(fixture.url(
            QStringLiteral("/slow/%1/poster/10x10.png?busy=%2").arg(500 + 150 * i).arg(i)));
    return busy;
}

bool allDone(const QList<std::shared_ptr<LoadRequest>> &requests) {
    return std::all_of(requests.cbegin(), requests.cend(), [](const auto &r) { return r->done; });
}

} // namespace kavex::test
