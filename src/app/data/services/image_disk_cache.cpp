#include "data/services/image_disk_cache.h"

#include "core/async/background_call.h"
#include "data/services/fnv1a.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

namespace kavex {

namespace {

QString extensionFor(const QString &url) {
    const QUrl parsed(url);
    if (!parsed.isValid())
        return QStringLiteral(".img");
    const QString path = parsed.path().toLower();
    if (path.endsWith(u".jpg") || path.endsWith(u".jpeg"))
        return QStringLiteral(".jpg");
    if (path.endsWith(u".png"))
        return QStringLiteral(".png");
    if (path.endsWith(u".webp"))
        return QStringLiteral(".webp");
    return QStringLiteral(".img");
}

} // namespace

ImageDiskCache::ImageDiskCache(QString directory)
    : m_directory(std::move(directory)) {
    m_io.setMaxThreadCount(1);
    // The thread stays around between bursts of posters instead of being started each time.
    m_io.setExpiryTimeout(30000);
}

ImageDiskCache::~ImageDiskCache() {
    waitForIdle();
}

QString ImageDiskCache::urlToFilename(const QString &url) {
    return QStringLiteral("kavex_") + QString::number(fnv1a64(url.toUtf8()), 16) +
           extensionFor(url);
}

QString ImageDiskCache::filePath(const QString &url) const {
    return QDir(m_directory).filePath(urlToFilename(url));
}

QCoro::Task<QByteArray> ImageDiskCache::read(QString url) {
    auto readFile = [path = filePath(url)] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        return file.readAll();
    };
    auto call = runInBackground(&m_io, std::move(readFile));
    QByteArray bytes = co_await call;
    co_return bytes;
}

void ImageDiskCache::write(const QString &url, const QByteArray &bytes) {
    const QString path = filePath(url);
    m_io.start([path, bytes] {
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
            file.commit();
    });
}

void ImageDiskCache::waitForIdle() {
    m_io.waitForDone();
}

} // namespace kavex
