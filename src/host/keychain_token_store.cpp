// Where the session token is kept: the secret store, or a private file when there is none.
#include "keychain_token_store.h"

#include "core/logging/log_categories.h"
#include "keychain_secret_store.h"
#include "platform/preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace kavex::host {

KeychainTokenStore::KeychainTokenStore(Preferences *preferences,
                                       std::unique_ptr<SecretStore> secrets, QString fallbackFile)
    : m_preferences(preferences)
    , m_secrets(secrets ? std::move(secrets) : std::make_unique<KeychainSecretStore>())
    , m_fallbackFile(std::move(fallbackFile)) {
    if (m_fallbackFile.isEmpty()) {
        m_fallbackFile =
            QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                .filePath(QStringLiteral("kavex/session-token"));
    }
}

bool KeychainTokenStore::keptInSecretStore() const {
    return m_preferences &&
           m_preferences->readText(QString::fromLatin1(keptInSecretStoreKey)) == u"1";
}

void KeychainTokenStore::setKeptInSecretStore(bool kept) {
    if (!m_preferences)
        return;
    if (kept)
        m_preferences->writeText(QString::fromLatin1(keptInSecretStoreKey), QStringLiteral("1"));
    else
        m_preferences->remove(QString::fromLatin1(keptInSecretStoreKey));
}

bool KeychainTokenStore::secretStoreUsable() {
    if (!m_fileOnly && !m_secrets->isPresent())
        switchToFile(QStringLiteral("no secret service on the session bus"));
    return !m_fileOnly;
}

bool KeychainTokenStore::mayFallBack(SecretAnswer answer, const QString &what) {
    if (answer == SecretAnswer::Refused) {
        qCWarning(lcPlatform).noquote() << "The secret store refused to" << what;
        return false;
    }
    if (m_secretStoreAnswered) {
        // It worked earlier in this run: a token written to the file now would leave the one
        // in the secret store behind, so this request fails instead.
        qCWarning(lcPlatform).noquote() << "The secret store stopped answering; could not" << what;
        return false;
    }
    switchToFile(answer == SecretAnswer::NoAnswer
                     ? QStringLiteral("the secret store did not answer")
                     : QStringLiteral("no secret store backend"));
    return true;
}

void KeychainTokenStore::switchToFile(const QString &why) {
    if (m_fileOnly)
        return;
    m_fileOnly = true;
    qCInfo(lcPlatform).noquote() << "No secret store available (" + why +
                                        "); keeping the session token in a private file";
}

QCoro::Task<std::optional<QString>> KeychainTokenStore::readToken() {
    // The file holds a token only when the last sign-in could not use the secret store.
    if (std::optional<QString> fromFile = readFile())
        co_return fromFile;
    if (!keptInSecretStore() || !secretStoreUsable())
        co_return std::nullopt;
    QCoro::Task<SecretRead> request = m_secrets->read();
    const SecretRead read = co_await request;
    switch (read.answer) {
    case SecretAnswer::Ok:
        m_secretStoreAnswered = true;
        co_return read.text.isEmpty() ? std::nullopt : std::optional<QString>(read.text);
    case SecretAnswer::NotFound:
        m_secretStoreAnswered = true;
        setKeptInSecretStore(false);
        co_return std::nullopt;
    default:
        mayFallBack(read.answer, QStringLiteral("give the session token"));
        co_return std::nullopt;
    }
}

QCoro::Task<bool> KeychainTokenStore::writeToken(QString token) {
    if (secretStoreUsable()) {
        QCoro::Task<SecretAnswer> request = m_secrets->write(token);
        const SecretAnswer answer = co_await request;
        if (answer == SecretAnswer::Ok) {
            m_secretStoreAnswered = true;
            setKeptInSecretStore(true);
            removeFile();
            co_return true;
        }
        if (!mayFallBack(answer, QStringLiteral("keep the session token")))
            co_return false;
    }
    co_return writeFile(token);
}

QCoro::Task<bool> KeychainTokenStore::clearToken() {
    bool cleared = true;
    // Asked even when this run fell back to the file: a token kept there at an earlier sign-in
    // would sign the user back in at the next start.
    const bool mayHoldToken = keptInSecretStore() || m_secretStoreAnswered;
    if (!m_secretStoreExcluded && mayHoldToken && m_secrets->isPresent()) {
        QCoro::Task<SecretAnswer> request = m_secrets->remove();
        const SecretAnswer answer = co_await request;
        if (answer == SecretAnswer::Ok || answer == SecretAnswer::NotFound) {
            setKeptInSecretStore(false);
        } else {
            qCWarning(lcPlatform) << "The secret store did not remove the session";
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
