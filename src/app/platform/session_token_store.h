#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

namespace kavex {

/// Where the session token lives: the system's secret store, never the preferences file.
/// The client keeps no copy of the token between calls; each signed-in call reads it here.
class SessionTokenStore {
public:
    virtual ~SessionTokenStore() = default;
    /// The stored token, or nullopt when none is stored (or the store cannot be read).
    virtual QCoro::Task<std::optional<QString>> readToken() = 0;
    /// Replaces any earlier token; false when it could not be stored.
    virtual QCoro::Task<bool> writeToken(QString token) = 0;
    /// Removes every stored copy; false when one may remain (the store refused or did not
    /// answer), so a sign-out never claims success while the session would come back.
    virtual QCoro::Task<bool> clearToken() = 0;
};

/// A token store in memory; for tests.
class MemorySessionTokenStore final : public SessionTokenStore {
public:
    QCoro::Task<std::optional<QString>> readToken() override {
        // A copy: QCoro 0.8 moves from an lvalue given to co_return, which would empty m_token.
        co_return std::optional<QString>(m_token);
    }
    QCoro::Task<bool> writeToken(QString token) override {
        m_token = std::move(token);
        co_return true;
    }
    QCoro::Task<bool> clearToken() override {
        if (m_refuseClear)
            co_return false;
        m_token.reset();
        co_return true;
    }

    /// Makes `clearToken` fail and keep the token, as a secret store that refuses to delete.
    void setRefuseClear(bool refuse) { m_refuseClear = refuse; }

private:
    std::optional<QString> m_token;
    bool m_refuseClear = false;
};

} // namespace kavex
