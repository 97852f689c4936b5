#pragma once

#include "platform/session_token_store.h"
#include "secret_store.h"

#include <memory>
#include <optional>

namespace kavex {
class Preferences;
}

namespace kavex::host {

/// The session token in the system's secret store, or in a file only the user can read (0600)
/// in the config dir when there is none.
///
/// - The secret store is asked for the token only when the preferences remember that one was
///   kept there (never the token itself), so a guest's start never opens a wallet.
/// - A token in the private file is the newest: a write to the secret store removes the file.
/// - Once the secret store has answered in this run, it is never silently given up: a later
///   request it does not answer fails instead of going to the file.
/// - Clearing asks the secret store (when it may hold the token) and removes the file, and
///   reports false when a copy may be left.
class KeychainTokenStore final : public SessionTokenStore {
public:
    /// `fallbackFile` defaults to <config dir>/kavex/session-token; `secrets` to QtKeychain's.
    explicit KeychainTokenStore(Preferences *preferences, std::unique_ptr<SecretStore> secrets = {},
                                QString fallbackFile = {});

    QCoro::Task<std::optional<QString>> readToken() override;
    QCoro::Task<bool> writeToken(QString token) override;
    QCoro::Task<bool> clearToken() override;

    /// Skips the secret store altogether (used when it is known to be absent).
    void useFileOnly() {
        m_fileOnly = true;
        m_secretStoreExcluded = true;
    }

    /// The preference that remembers a token kept in the secret store.
    static constexpr const char *keptInSecretStoreKey = "kavex_token_in_secret_store";

private:
    bool secretStoreUsable();
    bool keptInSecretStore() const;
    void setKeptInSecretStore(bool kept);
    /// After an answer that is not a yes: whether the run may go on with the file.
    bool mayFallBack(SecretAnswer answer, const QString &what);
    void switchToFile(const QString &why);
    std::optional<QString> readFile() const;
    bool writeFile(const QString &token) const;
    bool removeFile() const;

    Preferences *m_preferences;
    std::unique_ptr<SecretStore> m_secrets;
    QString m_fallbackFile;
    bool m_fileOnly = false;
    bool m_secretStoreExcluded = false;
    bool m_secretStoreAnswered = false; // in this run
};

} // namespace kavex::host
