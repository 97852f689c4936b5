#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace kavex::test {

/// The demo service as a child process on a free loopback port, for the end-to-end tests.
/// Stopped when the object goes.
class DemoServiceProcess {
public:
    DemoServiceProcess() = default;
    ~DemoServiceProcess();
    DemoServiceProcess(const DemoServiceProcess &) = delete;
    DemoServiceProcess &operator=(const DemoServiceProcess &) = delete;

    /// Starts it with `extraArguments` and waits for its address and demo token; false (with
    /// errorString()) when it does not come up.
    bool start(const QStringList &extraArguments = {}, int timeoutMs = 10000);
    void stop();

    QString url() const { return m_url; }
    QString demoToken() const { return m_demoToken; }
    QString errorString() const { return m_error; }

private:
    QProcess m_process;
    QString m_url;
    QString m_demoToken;
    QString m_error;
};

} // namespace kavex::test
