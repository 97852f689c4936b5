#pragma once

#include <QCoroTask>
#include <QString>

namespace kavex::host {

/// How the system's secret store answered one request.
enum class SecretAnswer {
    Ok,
    NotFound,    // nothing kept under our name
    Unavailable, // no secret store after all (no backend, not implemented)
    Refused,     // the store answered no (access denied, a locked wallet the user left locked)
    NoAnswer,    // nothing came back in time
};

struct SecretRead {
    SecretAnswer answer = SecretAnswer::NoAnswer;
    QString text;
};

/// The system's secret store, holding one secret for the app.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    /// Whether anything in this session could keep secrets at all; cheap, asks nothing of it.
    virtual bool isPresent() = 0;
    virtual QCoro::Task<SecretRead> read() = 0;
    virtual QCoro::Task<SecretAnswer> write(QString text) = 0;
    virtual QCoro::Task<SecretAnswer> remove() = 0;
};

} // namespace kavex::host
