#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QThreadPool>

namespace kavex {

/// The image files kept across runs: one file per URL in a private directory, holding the bytes
/// exactly as downloaded. Files are read and written on one background thread, so the UI event
/// loop never waits on the disk and reads finish in the order they were asked for.
class ImageDiskCache {
public:
    explicit ImageDiskCache(QString directory);
    ~ImageDiskCache(); // waits for writes still running

    ImageDiskCache(const ImageDiskCache &) = delete;
    ImageDiskCache &operator=(const ImageDiskCache &) = delete;

    /// "kavex_" + FNV-1a 64 of the whole URL in lower-case hex + ".jpg", ".png", ".webp" or
    /// ".img" from the URL's path (query and fragment play no part in the extension).
    static QString urlToFilename(const QString &url);

    QString directory() const { return m_directory; }
    QString filePath(const QString &url) const;

    /// The stored bytes, or an empty array when there is no file, it is empty or unreadable.
    QCoro::Task<QByteArray> read(QString url);
    /// Starts storing `bytes` and returns at once. The file appears whole or not at all (written
    /// beside it and renamed), so a crash never leaves half an image; failures are ignored.
    void write(const QString &url, const QByteArray &bytes);
    /// Blocks until every started read and write is done (tests and shutdown).
    void waitForIdle();

private:
    QString m_directory;
    QThreadPool m_io;
};

} // namespace kavex
