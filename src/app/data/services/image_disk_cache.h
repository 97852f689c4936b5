#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QThreadPool>

namespace kavex {

/// The image files kept across runs: one file per URL in a private directory, holding the bytes
/// exactly as downloaded. Files are read and written on one background thread, so the UI event
/// loop never waits on the disk and reads finish in the order they were asked for.
///
/// The directory holds at most `byteCap` bytes of files. A write that takes it past the cap
/// deletes the least recently used files (by modification time, which a read renews) until a
/// quarter of the cap is free again, so the directory is listed only once in many writes.
class ImageDiskCache {
public:
    static constexpr qint64 kDefaultByteCap = 256 * 1024 * 1024;

    explicit ImageDiskCache(QString directory, qint64 byteCap = kDefaultByteCap);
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
    // Both run on the I/O thread only.
    void account(qint64 addedBytes);
    void trim();

    QString m_directory;
    qint64 m_byteCap;
    qint64 m_storedBytes = -1; // the directory's file bytes; -1 until listed. I/O thread only.
    QThreadPool m_io;
};

} // namespace kavex
