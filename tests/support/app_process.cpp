#include "app_process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTest>
#include <QThread>
#include <algorithm>

namespace kavex::test {

AppProcess::AppProcess(const QProcessEnvironment &extraEnv) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KAVEX_TEST_MODE"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // a real window on the test's X display
    env.insert(QStringLiteral("KAVEX_E2E_PROBE"), m_home.filePath(QStringLiteral("probe.sock")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("KAVEX_CONFIG"), m_home.filePath(QStringLiteral("kavex.conf")));
    env.insert(QStringLiteral("MPV_HOME"), m_home.filePath(QStringLiteral("mpv")));
    for (const QString &key : extraEnv.keys())
        env.insert(key, extraEnv.value(key));
    m_process.setProcessEnvironment(env);
    m_process.setProgram(QStringLiteral(KAVEX_BIN_DIR "/kavex"));
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&m_process, &QProcess::readyRead,
                     [this] { m_output += QString::fromUtf8(m_process.readAll()); });
}

AppProcess::~AppProcess() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool AppProcess::start(int timeoutMs) {
    m_socket.abort(); // the probe of an earlier run
    m_process.start();
    if (!m_process.waitForStarted(timeoutMs))
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        m_socket.connectToServer(m_home.filePath(QStringLiteral("probe.sock")));
        if (m_socket.waitForConnected(200)) {
            // The window must be on screen before the tests look at it.
            while (!deadline.hasExpired()) {
                const QJsonObject window =
                    command({{QStringLiteral("cmd"), QStringLiteral("window")}});
                if (window.value(QStringLiteral("exposed")).toBool())
                    return true;
                QThread::msleep(100);
            }
            return false;
        }
        m_process.waitForReadyRead(100);
    }
    return false;
}

QJsonObject AppProcess::command(const QJsonObject &request, int timeoutMs) {
    m_socket.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    m_socket.flush();
    const QDeadlineTimer deadline(timeoutMs);
    while (!m_socket.canReadLine() && !deadline.hasExpired()) {
        // The program's output is read meanwhile: once its pipe is full the program blocks on
        // its next log line and could never answer.
        m_process.waitForReadyRead(0);
        m_output += QString::fromUtf8(m_process.readAll());
        if (m_socket.state() != QLocalSocket::ConnectedState)
            break;
        m_socket.waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, 50)));
    }
    if (!m_socket.canReadLine())
        return {{QStringLiteral("ok"), false}};
    return QJsonDocument::fromJson(m_socket.readLine()).object();
}

std::optional<QPointF> AppProcess::centreOf(const QString &objectName) {
    const QJsonObject found = command({{QStringLiteral("cmd"), QStringLiteral("find")},
                                       {QStringLiteral("objectName"), objectName}});
    if (!found.value(QStringLiteral("found")).toBool())
        return std::nullopt;
    return QPointF(found.value(QStringLiteral("x")).toDouble() +
                       found.value(QStringLiteral("width")).toDouble() / 2,
                   found.value(QStringLiteral("y")).toDouble() +
                       found.value(QStringLiteral("height")).toDouble() / 2);
}

bool AppProcess::waitForExit(int timeoutMs) {
    return m_process.waitForFinished(timeoutMs);
}

} // namespace kavex::test

namespace kavex::test {

QString testOutputPath(const QString &name) {
    return QStringLiteral(KAVEX_TEST_OUTPUT_DIR "/") + name;
}

QJsonObject AppProcess::find(const QString &objectName, const QString &property) {
    QJsonObject request{{QStringLiteral("cmd"), QStringLiteral("find")},
                        {QStringLiteral("objectName"), objectName}};
    if (!property.isEmpty())
        request.insert(QStringLiteral("property"), property);
    return command(request);
}

QJsonValue AppProcess::valueOf(const QString &objectName, const QString &property) {
    return find(objectName, property).value(QStringLiteral("value"));
}

void AppProcess::key(Qt::Key key, const QString &text) {
    command({{"cmd", "key"}, {"key", int(key)}, {"text", text}});
}

QProcessEnvironment AppProcess::environmentFor(const QString &serviceUrl,
                                               const QString &busAddress) {
    QProcessEnvironment env;
    env.insert(QStringLiteral("KAVEX_SERVICE_BASE_URL"), serviceUrl);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               busAddress.isEmpty() ? QStringLiteral("unix:path=/nonexistent/kavex-e2e-bus")
                                    : busAddress);
    return env;
}

bool AppProcess::startSignedIn(const QString &token) {
    if (!writeSessionToken(token) || !start())
        return false;
    command({{"cmd", "resize"}, {"width", 1280}, {"height", 800}});
    return true;
}

bool AppProcess::resumeFromContinueWatching() {
    if (!waitForItem(QStringLiteral("homeContinueWatching"), true, 20000))
        return false;
    // The home may still be sliding back or refilling its shelves after a page closed, which
    // moves the card under the click: try again until the player opens.
    for (int attempt = 0; attempt < 3; ++attempt) {
        waitForPagesSettled();
        QTest::qWait(800);
        const std::optional<QPointF> card = centreOf(QStringLiteral("playCircle"));
        if (!card) {
            qWarning("resume: no play circle in sight (attempt %d)", attempt + 1);
            continue;
        }
        command({{"cmd", "click"}, {"x", card->x()}, {"y", card->y()}});
        if (waitForItem(QStringLiteral("playerScreen"), true, 6000)) {
            if (waitForPlayerBars())
                return true;
            qWarning("resume: the player opened but its bottom bar never showed");
            return false;
        }
        qWarning("resume: a click at %.0f,%.0f opened no player (attempt %d)", card->x(), card->y(),
                 attempt + 1);
    }
    return false;
}

bool AppProcess::waitForPlayerBars() {
    // On a busy machine the stream can take longer to open than the bars stay up once it plays;
    // moving the pointer brings them back, as it would for a person.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (waitForItem(QStringLiteral("elapsedText"), true, 3000))
            return true;
        command({{"cmd", "move"}, {"x", 600 + 20 * attempt}, {"y", 300}});
    }
    return false;
}

bool AppProcess::waitForItem(const QString &objectName, bool present, int timeoutMs) {
    return QTest::qWaitFor(
        [&] { return find(objectName).value(QStringLiteral("found")).toBool() == present; },
        timeoutMs);
}

bool AppProcess::click(const QString &objectName) {
    const std::optional<QPointF> centre = centreOf(objectName);
    if (!centre)
        return false;
    command({{QStringLiteral("cmd"), QStringLiteral("click")},
             {QStringLiteral("x"), centre->x()},
             {QStringLiteral("y"), centre->y()}});
    return true;
}

void AppProcess::typeText(const QString &text) {
    for (const QChar c : text) {
        command({{QStringLiteral("cmd"), QStringLiteral("key")},
                 {QStringLiteral("key"), int(c.toUpper().unicode())},
                 {QStringLiteral("text"), QString(c)}});
    }
}

bool AppProcess::waitForPagesSettled() {
    return QTest::qWaitFor(
        [&] {
            const QJsonObject stack = find(QStringLiteral("pageStack"), QStringLiteral("busy"));
            return stack.value(QStringLiteral("found")).toBool() &&
                   !stack.value(QStringLiteral("value")).toBool(true);
        },
        15000);
}

QImage AppProcess::grab(const QString &name) {
    command({{QStringLiteral("cmd"), QStringLiteral("grab")},
             {QStringLiteral("path"), testOutputPath(name)}});
    return QImage(testOutputPath(name));
}

namespace {
QString sessionTokenPath(const QTemporaryDir &home) {
    return home.filePath(QStringLiteral("config/kavex/session-token"));
}
} // namespace

bool AppProcess::writeSessionToken(const QString &token) {
    const QString path = sessionTokenPath(m_home);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(token.toUtf8());
    file.close();
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool AppProcess::hasSessionTokenFile() const {
    return QFileInfo::exists(sessionTokenPath(m_home));
}

} // namespace kavex::test
