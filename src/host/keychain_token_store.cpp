#include "keychain_token_store.h"

#include "core/async/awaiting.h"
#include "core/logging/log_categories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <chrono>
#include <coroutine>
#include <memory>
#include <qt6keychain/keychain.h>

#ifdef Q_OS_LINUX
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#endif

namespace kavex::host {

namespace {

const QString service = QStringLiteral("site.kavex.app");
const QString tokenKey = QStringLiteral("kavex_auth_token");

struct JobDeleter {
    void operator()(QKeychain::Job *job) const { job->deleteLater(); }
};

template<typename JobType>
std::unique_ptr<JobType, JobDeleter> makeJob() {
    auto *job = new JobType(service);
    job->setAutoDelete(false);
    job->setKey(tokenKey);
    return std::unique_ptr<JobType, JobDeleter>(job);
}

// A secret store that is there answers in well under a second; one that never answers (a
// session bus with nothing behind it) would otherwise hold sign-in for D-Bus's long timeout.
constexpr std::chrono::seconds answerLimit{8};

// Waits for a job to finish or for the limit; gives whether it finished. A job destroyed before
// it finished counts as no answer.
class JobAnswer {
public:
    JobAnswer(QKeychain::Job *job, std::chrono::milliseconds limit)
        : m_job(job)
        , m_limit(limit) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        m_resume.suspend(handle);
        m_resume.wakeOn(m_job, &QKeychain::Job::finished,
                        [this](QKeychain::Job *) { m_answered = true; });
        m_resume.watch(m_job);
        m_resume.wakeAfter(m_limit);
    }
    bool await_resume() const noexcept { return m_answered; }

private:
    QKeychain::Job *m_job;
    std::chrono::milliseconds m_limit;
    bool m_answered = false;
    QueuedResume m_resume;
};

// Whether anything on the session bus can keep secrets. Asked once, so a machine without a
// secret service goes straight to the private file instead of waiting on every start.
bool secretServiceReachable() {
#ifdef Q_OS_LINUX
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QStringList stores = {
        QStringLiteral("org.freedesktop.secrets"), QStringLiteral("org.kde.kwalletd6"),
        QStringLiteral("org.kde.kwalletd5"), QStringLiteral("org.kde.kwalletd")};
    for (const QString &name : stores) {
        if (bus.interface()->isServiceRegistered(name))
            return true;
    }
    const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
    if (!activatable.isValid())
        return false;
    for (const QString &name : stores) {
        if (activatable.value().contains(name))
            return true;
    }
    return false;
#else
    return true;
#endif
}

bool storeUnavailable(QKeychain::Error error) {
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented ||
           error == QKeychain::OtherError;
}

} // namespace

KeychainTokenStore::KeychainTokenStore(QString fallbackFile)
    : m_fallbackFile(std::move(fallbackFile)) {
    if (m_fallbackFile.isEmpty()) {
        m_fallbackFile =
            QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                .filePath(QStringLiteral("kavex/session-token"));
    }
}

bool KeychainTokenStore::secretStoreReachable() {
    if (!m_reachable)
        m_reachable = secretServiceReachable();
    return *m_reachable;
}

bool KeychainTokenStore::useSecretStore() {
    if (!m_fileOnly && !secretStoreReachable())
        switchToFile(QStringLiteral("no secret service on the session bus"));
    return !m_fileOnly;
}

bool KeychainTokenStore::awaitedTooLong(bool answered) {
    if (!answered)
        switchToFile(QStringLiteral("the secret store did not answer"));
    return !answered;
}

void KeychainTokenStore::switchToFile(const QString &why) {
    if (m_fileOnly)
        return;
    m_fileOnly = true;
    qCInfo(lcPlatform).noquote() << "No secret store available (" + why +
                                        "); keeping the session token in a private file";
}

QCoro::Task<std::optional<QString>> KeychainTokenStore::readToken() {
    if (useSecretStore()) {
        auto job = makeJob<QKeychain::ReadPasswordJob>();
        job->start();
        JobAnswer answer(job.get(), answerLimit);
        if (awaitedTooLong(co_await answer))
            co_return readFile();
        if (job->error() == QKeychain::NoError)
            co_return job->textData();
        if (storeUnavailable(job->error()))
            switchToFile(job->errorString());
    }
    // Also covers a token kept in the file by an earlier run that had no secret store.
    co_return readFile();
}

QCoro::Task<bool> KeychainTokenStore::writeToken(QString token) {
    if (useSecretStore()) {
        auto job = makeJob<QKeychain::WritePasswordJob>();
        job->setTextData(token);
        job->start();
        JobAnswer answer(job.get(), answerLimit);
        if (awaitedTooLong(co_await answer))
            co_return writeFile(token);
        if (job->error() == QKeychain::NoError) {
            removeFile();
            co_return true;
        }
        if (!storeUnavailable(job->error()))
            co_return false;
        switchToFile(job->errorString());
    }
    co_return writeFile(token);
}

QCoro::Task<bool> KeychainTokenStore::clearToken() {
    bool cleared = true;
    // The secret store is asked even when this run fell back to the file: a token it kept from
    // an earlier sign-in would sign the user back in at the next start.
    if (!m_secretStoreExcluded && secretStoreReachable()) {
        auto job = makeJob<QKeychain::DeletePasswordJob>();
        job->start();
        JobAnswer answer(job.get(), answerLimit);
        const bool answered = co_await answer;
        const QKeychain::Error error = answered ? job->error() : QKeychain::OtherError;
        if (!answered) {
            qCWarning(lcPlatform) << "The secret store did not answer the sign-out";
            cleared = false;
        } else if (error != QKeychain::NoError && error != QKeychain::EntryNotFound &&
                   !storeUnavailable(error)) {
            qCWarning(lcPlatform).noquote()
                << "The secret store refused to remove the session:" << job->errorString();
            cleared = false;
        }
    }
    if (!removeFile())
        cleared = false;
    co_return cleared;
}

std::optional<QString> KeychainTokenStore::readFile() const {
    QFile file(m_fallbackFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString token = QString::fromUtf8(file.readAll()).trimmed();
    return token.isEmpty() ? std::nullopt : std::optional<QString>(token);
}

bool KeychainTokenStore::writeFile(const QString &token) const {
    QDir().mkpath(QFileInfo(m_fallbackFile).absolutePath());
    QSaveFile file(m_fallbackFile);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Restrict before any byte of the token is written.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(token.toUtf8());
    return file.commit();
}

bool KeychainTokenStore::removeFile() const {
    return !QFile::exists(m_fallbackFile) || QFile::remove(m_fallbackFile);
}

} // namespace kavex::host
