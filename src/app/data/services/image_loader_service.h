#pragma once

#include "data/services/image_disk_cache.h"
#include "data/services/lru_byte_cache.h"

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QString>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace kavex {

struct ImageLoaderSettings {
    std::chrono::milliseconds downloadLimit{12000}; // one whole download, first byte to last
};

/// Every remote picture's bytes: an LRU memory cache of at most 160 files and 96 MiB of file
/// bytes, a disk cache that survives restarts, and downloads merged per URL, at most five at a
/// time, the newest request first.
///
/// A process-wide singleton, created on first use and never destroyed; the host calls
/// `configure` once at start with the network access manager and the user's cache root. All of
/// it runs on the UI event loop: files are read and written on a background thread, nothing
/// blocks, and the bookkeeping needs no locks. Failures are empty results, never errors.
class ImageLoaderService {
public:
    using CancelAction = std::function<void()>;
    /// Receives the action that withdraws one request while its download is still queued.
    using RegisterCancel = std::function<void(CancelAction)>;

    static constexpr int kMemoryCapacity = 160;
    /// Bytes of files kept in memory: hundreds of posters at their usual size, but only a few
    /// pictures at the largest size a download may have.
    static constexpr qint64 kMemoryBudgetBytes = 96 * 1024 * 1024;
    static constexpr int kMaxActiveDownloads = 5;

    static ImageLoaderService &instance();

    /// The disk cache goes in "kavex_img_cache" under `cacheRoot`, prepared on first use.
    /// Calling it again (tests) starts over with empty memory and an unprepared disk cache.
    void configure(QNetworkAccessManager *network, QString cacheRoot,
                   ImageLoaderSettings settings = {});

    /// The bytes of the picture at `url`, or an empty array when there is none to show. Never
    /// fails. `registerCancel`, when given, receives this request's cancel action once the
    /// request has to wait for a download.
    QCoro::Task<QByteArray> loadImage(QString url, RegisterCancel registerCancel = {});

    /// The bytes when they are in memory (the entry becomes the most recently used), else empty.
    QByteArray getFromMemory(const QString &url);

    /// Downloads running now.
    int activeCount() const { return m_activeCount; }
    /// Downloads waiting for a free slot, withdrawn ones included until the queue reaches them.
    int queuedCount() const { return int(m_queue.size()); }
    /// The disk cache once prepared (null before, and for good when it could not be prepared).
    ImageDiskCache *diskCache() const { return m_disk.get(); }

private:
    struct Waiter;
    struct ImageTask;
    class WaiterAwaitable;

    ImageLoaderService() = default;

    void _putInMemory(const QString &url, const QByteArray &bytes);
    void _ensureDiskInit();
    void _drainQueue();
    QCoro::Task<void> _downloadTask(std::shared_ptr<ImageTask> task);
    void _cancel(const std::shared_ptr<ImageTask> &task, const std::shared_ptr<Waiter> &waiter);
    CancelAction _cancelActionFor(const std::shared_ptr<ImageTask> &task,
                                  const std::shared_ptr<Waiter> &waiter);
    static void _complete(const std::shared_ptr<ImageTask> &task, const QByteArray &bytes);

    QPointer<QNetworkAccessManager> m_network;
    QString m_cacheRoot;
    ImageLoaderSettings m_settings;
    LruByteCache m_memory{kMemoryCapacity, kMemoryBudgetBytes};
    std::deque<std::shared_ptr<ImageTask>> m_queue;    // front is taken first
    QHash<QString, std::shared_ptr<ImageTask>> m_jobs; // the URL's waiters, queued or running
    int m_activeCount = 0;
    std::unique_ptr<ImageDiskCache> m_disk;
    bool m_diskPrepared = false;
    std::uint64_t m_generation = 0; // bumped by configure so old downloads fill no new cache
};

} // namespace kavex
