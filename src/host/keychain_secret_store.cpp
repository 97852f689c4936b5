// QtKeychain's jobs as awaitable requests with a time limit.
#include "keychain_secret_store.h"

#include "core/async/awaiting.h"

#include <QStringList>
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

SecretAnswer answerOf(bool answered, QKeychain::Error error) {
    if (!answered)
        return SecretAnswer::NoAnswer;
    switch (error) {
    case QKeychain::NoError:
        return SecretAnswer::Ok;
    case QKeychain::EntryNotFound:
        return SecretAnswer::NotFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
        return SecretAnswer::Unavailable;
    default:
        return SecretAnswer::Refused;
    }
}

// Whether anything on the session bus can keep secrets, without starting any of them.
bool secretServiceOnTheBus() {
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

} // namespace

KeychainSecretStore::KeychainSecretStore(std::chrono::milliseconds answerLimit)
    : m_answerLimit(answerLimit) {}

bool KeychainSecretStore::isPresent() {
    if (!m_present)
        m_present = secretServiceOnTheBus();
    return *m_present;
}

QCoro::Task<SecretRead> KeychainSecretStore::read() {
    auto job = makeJob<QKeychain::ReadPasswordJob>();
    job->start();
    JobAnswer answer(job.get(), m_answerLimit);
    const bool answered = co_await answer;
    const SecretAnswer result = answerOf(answered, job->error());
    co_return SecretRead{result, result == SecretAnswer::Ok ? job->textData() : QString()};
}

QCoro::Task<SecretAnswer> KeychainSecretStore::write(QString text) {
    auto job = makeJob<QKeychain::WritePasswordJob>();
    job->setTextData(text);
    job->start();
    JobAnswer answer(job.get(), m_answerLimit);
    const bool answered = co_await answer;
    co_return answerOf(answered, job->error());
}

QCoro::Task<SecretAnswer> KeychainSecretStore::remove() {
    auto job = makeJob<QKeychain::DeletePasswordJob>();
    job->start();
    JobAnswer answer(job.get(), m_answerLimit);
    const bool answered = co_await answer;
    co_return answerOf(answered, job->error());
}

} // namespace kavex::host
