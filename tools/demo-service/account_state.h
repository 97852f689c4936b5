#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <mutex>
#include <optional>

namespace kavex::demo {

// One signed-in device of the demo account, identified by the session token it was given.
struct Session {
    QString token;
    QString deviceId;
    QString name;
    QString type;
    qint64 createdMs = 0;
    qint64 lastActiveMs = 0;
};

struct Profile {
    QString id;
    QString name;
    QString avatar;
    bool kids = false;
    QString createdAt; // ISO-8601, UTC

    QJsonObject toJson() const;
};

// A device code or a QR session waiting for the user to confirm it.
struct PendingSignIn {
    bool qr = false;
    qint64 createdMs = 0;
    qint64 expiresMs = 0;
    QString token; // set once confirmed
};

// Everything the service remembers. The demo has one account; every session belongs to it.
struct AccountState {
    QList<Session> sessions;
    QList<Profile> profiles;
    QHash<QString, QJsonArray> history;   // by profile id, newest first
    QHash<QString, QJsonArray> watchlist; // by profile id, newest first

    // Short-lived; not written to the state file.
    QHash<QString, PendingSignIn> pending; // by code or QR session id
    QHash<QString, QString> downloads;     // "/dl" token -> media file

    static AccountState seeded(const QString &demoToken, qint64 now);
    QJsonObject toJson() const;
    static std::optional<AccountState> fromJson(const QJsonObject &json);

    Session *session(const QString &token);
    Session *sessionByDevice(const QString &deviceId);
    Profile *profile(const QString &id);
    const Profile *profile(const QString &id) const;
    // Creates a session with a fresh token and returns that token.
    QString startSession(const QString &name, const QString &type, qint64 now);
};

// The state behind one lock; every change is written to the state file when there is one.
class Store {
public:
    Store(QString statePath, QString demoToken);

    // Reads the state file if it exists; a missing file keeps the seeded state.
    bool load(QString *error);
    void reset();

    template<typename F>
    auto read(F &&f) {
        std::lock_guard lock(m_mutex);
        return f(static_cast<const AccountState &>(m_state));
    }

    template<typename F>
    auto change(F &&f) {
        std::lock_guard lock(m_mutex);
        struct SaveOnExit {
            Store *store;
            ~SaveOnExit() { store->saveLocked(); }
        } saver{this};
        return f(m_state);
    }

    // Changes that need no saving (pending sign-ins, download tokens).
    template<typename F>
    auto transient(F &&f) {
        std::lock_guard lock(m_mutex);
        return f(m_state);
    }

    // The session of a bearer token, refreshing its last activity; the demo token always has one.
    std::optional<Session> authenticate(const QString &token);
    const QString &demoToken() const { return m_demoToken; }

private:
    void saveLocked();

    std::mutex m_mutex;
    QString m_statePath;
    QString m_demoToken;
    AccountState m_state;
};

QJsonObject demoUserJson(const QString &baseUrl);

} // namespace kavex::demo
