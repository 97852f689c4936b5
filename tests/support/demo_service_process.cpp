#include "demo_service_process.h"

#include <QRegularExpression>
#include <QTest>

namespace kavex::test {

DemoServiceProcess::~DemoServiceProcess() {
    stop();
}

bool DemoServiceProcess::start(const QStringList &extraArguments, int timeoutMs) {
    m_process.setProgram(QStringLiteral(KAVEX_BIN_DIR "/kavex-demo-service"));
    m_process.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0")} +
                           extraArguments);
    // It logs one line per request: unread, they would fill the pipe and stall the service.
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start();
    if (!m_process.waitForStarted()) {
        m_error = m_process.errorString();
        return false;
    }
    static const QRegularExpression listening(QStringLiteral("listening on (http://\\S+)"));
    static const QRegularExpression token(QStringLiteral("demo access token: (\\S+)"));
    QString output;
    const bool ready = QTest::qWaitFor(
        [&] {
            output += QString::fromUtf8(m_process.readAllStandardOutput());
            return listening.match(output).hasMatch() && token.match(output).hasMatch();
        },
        timeoutMs);
    m_url = listening.match(output).captured(1);
    m_demoToken = token.match(output).captured(1);
    if (!ready)
        m_error = QStringLiteral("the demo service did not start: ") + output;
    return ready;
}

void DemoServiceProcess::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished();
}

} // namespace kavex::test
