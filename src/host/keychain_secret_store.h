#pragma once

#include "secret_store.h"

#include <chrono>
#include <optional>

namespace kavex::host {

/// The secret store through QtKeychain: Secret Service or KWallet on Linux, Keychain on macOS.
/// A request without an answer within `answerLimit` counts as NoAnswer (a session bus with
/// nothing behind it would otherwise hold sign-in for D-Bus's long time-out).
class KeychainSecretStore final : public SecretStore {
public:
    explicit KeychainSecretStore(std::chrono::milliseconds answerLimit = std::chrono::seconds(8));

    bool isPresent() override;
    QCoro::Task<SecretRead> read() override;
    QCoro::Task<SecretAnswer> write(QString text) override;
    QCoro::Task<SecretAnswer> remove() override;

private:
    std::chrono::milliseconds m_answerLimit;
    std::optional<bool> m_present; // asked once per run
};

} // namespace kavex::host
