/*
 * Keeps downloaded pictures as files named after a hash of their URL and holds their total size
 * under a cap. Reads and writes work out the path on the caller's thread, then hand the file work
 * to a pool with a single thread. A committed write reports its change in size to the running
 * total, which starts trimming once the cap is passed. That total needs no lock because only write
 * tasks touch it.
 */
#include "data/services/image_disk_cache.h"

#include "core/async/background_call.h"
#include "data/services/fnv1a.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <algorithm>

namespace kavex {

namespace {

// Only the path counts, in lower case: "/a.JPEG?w=200" gives ".jpg".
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

ImageDiskCache::ImageDiskCache(QString directory, qint64 byteCap)
    : m_directory(std::move(directory))
    , m_byteCap(byteCap > 0 ? byteCap : 1) {
    // More than one thread would let a read overtake an earlier write of the same URL and would
    // make the running total a data race.
    m_io.setMaxThreadCount(1);
    // The thread stays around between bursts of posters instead of being started each time.
    m_io.setExpiryTimeout(30000);
}

ImageDiskCache::~ImageDiskCache() {
    waitForIdle();
}

// The hex digits are not padded, so names vary in length. Changing the hash or the extension rule
// would leave the files already stored unreachable under their URLs.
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
        // A picture in use stays: the oldest files are the ones dropped past the cap.
        file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
        return file.readAll();
    };
    auto call = runInBackground(&m_io, std::move(readFile));
    QByteArray bytes = co_await call;
    co_return bytes;
}

void ImageDiskCache::write(const QString &url, const QByteArray &bytes) {
    const QString path = filePath(url);
    // `this` outlives the task: the destructor waits for the I/O thread.
    m_io.start([this, path, bytes] {
        // Must be read before the commit, after which the path has the new size. Replacing 300
        // bytes with 200 adds -100 to the total.
        const qint64 replaced = QFileInfo(path).size(); // 0 when there is no file yet
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
            account(bytes.size() - replaced);
    });
}

// The first call ignores `addedBytes`: the new file is already committed, so the listing includes
// it and adding it again would count it twice.
void ImageDiskCache::account(qint64 addedBytes) {
    if (m_storedBytes < 0) {
        // First write of the run: files of earlier runs count too.
        m_storedBytes = 0;
        const QFileInfoList files = QDir(m_directory).entryInfoList(QDir::Files | QDir::Hidden);
        for (const QFileInfo &info : files)
            m_storedBytes += info.size();
    } else {
        m_storedBytes += addedBytes;
    }
    if (m_storedBytes > m_byteCap)
        trim();
}

void ImageDiskCache::trim() {
    // Sizes are counted afresh from the listing, so any drift in the running total ends here.
    QFileInfoList files = QDir(m_directory).entryInfoList(QDir::Files | QDir::Hidden);
    std::sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime ageA = a.lastModified(), ageB = b.lastModified();
        // Equal times fall back to the name, which keeps the order of deletion definite.
        return ageA != ageB ? ageA < ageB : a.fileName() < b.fileName();
    });
    qint64 total = 0;
    for (const QFileInfo &info : std::as_const(files))
        total += info.size();
    // With the default cap of 256 MiB, deletion goes on until at most 192 MiB remain.
    const qint64 target = m_byteCap - m_byteCap / 4;
    for (const QFileInfo &info : std::as_const(files)) {
        if (total <= target)
            break;
        // A file that cannot be removed still counts, so newer ones are deleted in its place.
        if (QFile::remove(info.filePath()))
            total -= info.size();
    }
    m_storedBytes = total;
}

void ImageDiskCache::waitForIdle() {
    m_io.waitForDone();
}

} // namespace kavex
