#include "keychain_token_store.h"

#include "core/logging/log_categories.h"

#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <qt6keychain/keychain.h>

#include <memory>

namespace kavex::host {

namespace {

const QString service = QStringLiteral("site.kavex.app");
const QString tokenKey = QStringLiteral("kavex_auth_token");

struct JobDeleter {
    void operator()(QKeychain::Job *job) const { job->deleteLater(); }
};

template<typename JobType>
std::unique_ptr<JobType, JobDeleter> makeJob()
{
    auto *job = new JobType(service);
    job->setAutoDelete(false);
    job->setKey(tokenKey);
    return std::unique_ptr<JobType, JobDeleter>(job);
}

bool storeUnavailable(QKeychain::Error error)
{
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented
           || error == QKeychain::OtherError;
}

} // namespace

KeychainTokenStore::KeychainTokenStore(QString fallbackFile)
    : m_fallbackFile(std::move(fallbackFile))
{
    if (m_fallbackFile.isEmpty()) {
        m_fallbackFile = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                             .filePath(QStringLiteral("kavex/session-token"));
    }
}

void KeychainTokenStore::switchToFile(const QString &why)
{
    if (m_fileOnly)
        return;
    m_fileOnly = true;
    qCInfo(lcPlatform).noquote() << "No secret store available (" + why
                                        + "); keeping the session token in a private file";
}

QCoro::Task<std::optional<QString>> KeychainTokenStore::readToken()
{
    if (!m_fileOnly) {
        auto job = makeJob<QKeychain::ReadPasswordJob>();
        job->start();
        co_await qCoro(job.get(), &QKeychain::Job::finished);
        if (job->error() == QKeychain::NoError)
            co_return job->textData();
        if (storeUnavailable(job->error()))
            switchToFile(job->errorString());
    }
    // Also covers a token kept in the file by an earlier run that had no secret store.
    co_return readFile();
}

QCoro::Task<bool> KeychainTokenStore::writeToken(QString token)
{
    if (!m_fileOnly) {
        auto job = makeJob<QKeychain::WritePasswordJob>();
        job->setTextData(token);
        job->start();
        co_await qCoro(job.get(), &QKeychain::Job::finished);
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

QCoro::Task<void> KeychainTokenStore::clearToken()
{
    if (!m_fileOnly) {
        auto job = makeJob<QKeychain::DeletePasswordJob>();
        job->start();
        co_await qCoro(job.get(), &QKeychain::Job::finished);
        if (storeUnavailable(job->error()))
            switchToFile(job->errorString());
    }
    removeFile();
}

std::optional<QString> KeychainTokenStore::readFile() const
{
    QFile file(m_fallbackFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString token = QString::fromUtf8(file.readAll()).trimmed();
    return token.isEmpty() ? std::nullopt : std::optional<QString>(token);
}

bool KeychainTokenStore::writeFile(const QString &token) const
{
    QDir().mkpath(QFileInfo(m_fallbackFile).absolutePath());
    QSaveFile file(m_fallbackFile);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Restrict before any byte of the token is written.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(token.toUtf8());
    return file.commit();
}

void KeychainTokenStore::removeFile() const
{
    QFile::remove(m_fallbackFile);
}

} // namespace kavex::host
