#pragma once

#include "platform/session_token_store.h"

#include <optional>

namespace kavex::host {

/// The session token in the system's secret store (Secret Service on Linux, Keychain on macOS).
/// When no secret store answers, the token goes to a file only the user can read (0600) in the
/// config dir, and one log line says so. Clearing removes both copies and reports a secret store
/// that refused or did not answer.
class KeychainTokenStore final : public SessionTokenStore {
public:
    /// `fallbackFile` defaults to <config dir>/kavex/session-token.
    explicit KeychainTokenStore(QString fallbackFile = {});

    QCoro::Task<std::optional<QString>> readToken() override;
    QCoro::Task<bool> writeToken(QString token) override;
    QCoro::Task<bool> clearToken() override;

    /// Skips the secret store altogether (used when it is known to be absent).
    void useFileOnly() {
        m_fileOnly = true;
        m_secretStoreExcluded = true;
    }

private:
    bool useSecretStore();
    bool secretStoreReachable();
    bool awaitedTooLong(bool answered);
    void switchToFile(const QString &why);
    std::optional<QString> readFile() const;
    bool writeFile(const QString &token) const;
    bool removeFile() const;

    QString m_fallbackFile;
    bool m_fileOnly = false;
    bool m_secretStoreExcluded = false;
    std::optional<bool> m_reachable; // asked once per run
};

} // namespace kavex::host
