#include "data/services/image_loader_service.h"

#include "core/logging/log_categories.h"
#include "data/services/image_fetch.h"
#include "platform/cache_directory.h"

#include <QNetworkAccessManager>
#include <algorithm>
#include <coroutine>
#include <utility>
#include <vector>

namespace kavex {

/// One request waiting for a download's result.
struct ImageLoaderService::Waiter {
    bool cancelled = false;
    bool done = false;
    QByteArray result;
    std::coroutine_handle<> awaiting;

    void complete(const QByteArray &bytes) {
        if (done)
            return;
        done = true;
        result = cancelled ? QByteArray() : bytes;
        if (const std::coroutine_handle<> handle = std::exchange(awaiting, {}))
            handle.resume();
    }
};

/// One URL's download, queued or running, with every request that waits for it.
struct ImageLoaderService::ImageTask {
    QString url;
    bool cancelled = false; // every waiter withdrew while it was queued
    bool started = false;
    std::vector<std::shared_ptr<Waiter>> waiters;
};

class ImageLoaderService::WaiterAwaitable {
public:
    explicit WaiterAwaitable(std::shared_ptr<Waiter> waiter)
        : m_waiter(std::move(waiter)) {}
    bool await_ready() const noexcept { return m_waiter->done; }
    void await_suspend(std::coroutine_handle<> awaiting) { m_waiter->awaiting = awaiting; }
    QByteArray await_resume() const { return m_waiter->result; }

private:
    std::shared_ptr<Waiter> m_waiter;
};

ImageLoaderService &ImageLoaderService::instance() {
    static ImageLoaderService *service = new ImageLoaderService; // lives with the process
    return *service;
}

void ImageLoaderService::configure(QNetworkAccessManager *network, QString cacheRoot,
                                   ImageLoaderSettings settings) {
    m_network = network;
    m_cacheRoot = std::move(cacheRoot);
    m_settings = settings;
    m_memory.clear();
    m_disk.reset();
    m_diskPrepared = false;
    ++m_generation;
}

QByteArray ImageLoaderService::getFromMemory(const QString &url) {
    if (url.isEmpty())
        return QByteArray();
    return m_memory.get(url);
}

void ImageLoaderService::_putInMemory(const QString &url, const QByteArray &bytes) {
    m_memory.put(url, bytes);
}

QCoro::Task<QByteArray> ImageLoaderService::loadImage(QString url, RegisterCancel registerCancel) {
    if (url.isEmpty())
        co_return QByteArray();
    if (QByteArray bytes = m_memory.get(url); !bytes.isEmpty())
        co_return bytes;

    // Already queued or downloading: wait for that download. This request gets its own cancel
    // action, so the download is only withdrawn once nobody wants it any more.
    if (const std::shared_ptr<ImageTask> task = m_jobs.value(url)) {
        auto waiter = std::make_shared<Waiter>();
        task->waiters.push_back(waiter);
        if (registerCancel)
            registerCancel(_cancelActionFor(task, waiter));
        WaiterAwaitable result(waiter);
        QByteArray bytes = co_await result;
        co_return bytes;
    }

    _ensureDiskInit();
    if (m_disk) {
        const std::uint64_t generation = m_generation;
        QCoro::Task<QByteArray> read = m_disk->read(url);
        const QByteArray stored = co_await read;
        // A zero-byte file is what an interrupted write of old would leave: download again.
        if (!stored.isEmpty()) {
            if (generation == m_generation)
                _putInMemory(url, stored);
            co_return stored;
        }
    }

    auto waiter = std::make_shared<Waiter>();
    std::shared_ptr<ImageTask> task = m_jobs.value(url); // another request may have queued it
    const bool isNew = !task;
    if (isNew) {
        task = std::make_shared<ImageTask>();
        task->url = url;
        m_jobs.insert(url, task);
        // The newest request goes first: the shelf in view fills before the one scrolled away.
        m_queue.push_front(task);
    }
    task->waiters.push_back(waiter);
    if (registerCancel)
        registerCancel(_cancelActionFor(task, waiter));
    if (isNew)
        _drainQueue();
    WaiterAwaitable result(waiter);
    QByteArray bytes = co_await result;
    co_return bytes;
}

ImageLoaderService::CancelAction
ImageLoaderService::_cancelActionFor(const std::shared_ptr<ImageTask> &task,
                                     const std::shared_ptr<Waiter> &waiter) {
    return [this, weakTask = std::weak_ptr<ImageTask>(task),
            weakWaiter = std::weak_ptr<Waiter>(waiter)] {
        const std::shared_ptr<ImageTask> task = weakTask.lock();
        const std::shared_ptr<Waiter> waiter = weakWaiter.lock();
        if (task && waiter)
            _cancel(task, waiter);
    };
}

void ImageLoaderService::_cancel(const std::shared_ptr<ImageTask> &task,
                                 const std::shared_ptr<Waiter> &waiter) {
    if (waiter->done || waiter->cancelled)
        return;
    // Only marks: the waiter is answered when its download ends or the queue reaches it, never
    // from inside the caller (usually a view being destroyed).
    waiter->cancelled = true;
    if (task->started || task->cancelled)
        return;
    const bool anyoneLeft = std::any_of(task->waiters.cbegin(), task->waiters.cend(),
                                        [](const auto &w) { return !w->cancelled; });
    if (anyoneLeft)
        return;
    task->cancelled = true;
    // A later request for the URL starts afresh instead of joining a withdrawn download.
    if (m_jobs.value(task->url) == task)
        m_jobs.remove(task->url);
}

void ImageLoaderService::_drainQueue() {
    while (m_activeCount < kMaxActiveDownloads && !m_queue.empty()) {
        const std::shared_ptr<ImageTask> task = m_queue.front();
        m_queue.pop_front();
        if (task->cancelled) {
            _complete(task, QByteArray());
            continue;
        }
        ++m_activeCount;
        task->started = true;
        _downloadTask(task); // runs on its own; it drains the queue again when it ends
    }
}

QCoro::Task<void> ImageLoaderService::_downloadTask(std::shared_ptr<ImageTask> task) {
    const std::uint64_t generation = m_generation;
    QCoro::Task<QByteArray> download =
        fetchImageBytes(m_network.data(), task->url, m_settings.downloadLimit);
    const QByteArray bytes = co_await download;

    // A download begun before a reconfiguration fills neither of the new caches.
    if (!bytes.isEmpty() && generation == m_generation) {
        _putInMemory(task->url, bytes);
        if (m_disk)
            m_disk->write(task->url, bytes);
    }
    --m_activeCount;
    if (m_jobs.value(task->url) == task)
        m_jobs.remove(task->url);
    _complete(task, bytes);
    _drainQueue();
}

void ImageLoaderService::_complete(const std::shared_ptr<ImageTask> &task,
                                   const QByteArray &bytes) {
    // Taken out first: a resumed request may start new work on the loader before we are done.
    const std::vector<std::shared_ptr<Waiter>> waiters = std::exchange(task->waiters, {});
    for (const std::shared_ptr<Waiter> &waiter : waiters)
        waiter->complete(bytes);
}

void ImageLoaderService::_ensureDiskInit() {
    if (m_diskPrepared)
        return;
    m_diskPrepared = true; // set before the attempt: a failure is not retried in this run

    QString problem = QStringLiteral("no cache directory configured");
    const std::optional<QString> directory =
        m_cacheRoot.isEmpty()
            ? std::nullopt
            : privateDirectory(m_cacheRoot, QStringLiteral("kavex_img_cache"), &problem);
    if (!directory) {
        qCWarning(lcImage).noquote()
            << QStringLiteral("[ImageLoaderService] Error al inicializar caché en disco: ") +
                   problem;
        return;
    }
    m_disk = std::make_unique<ImageDiskCache>(*directory);
}

} // namespace kavex
