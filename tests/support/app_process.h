#pragma once

#include <QImage>
#include <QJsonObject>
#include <QLocalSocket>
#include <QPointF>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace kavex::test {

/// Where the tests leave their screenshots: the test output folder.
QString testOutputPath(const QString &name);

/// The real kavex program, started in a private home (config, cache and state in a temporary
/// folder) with its test probe open, for the end-to-end tests.
class AppProcess {
public:
    explicit AppProcess(const QProcessEnvironment &extraEnv = {});
    /// The environment for a program of the service at `serviceUrl`, on the session bus at
    /// `busAddress` (by default none: the secret store and media keys stay out of the test).
    static QProcessEnvironment environmentFor(const QString &serviceUrl,
                                              const QString &busAddress = {});
    ~AppProcess();

    /// Starts the program and connects to its probe; false (with the output) on failure. After
    /// the program ended it can be started again in the same home.
    bool start(int timeoutMs = 20000);
    /// Signs in before the start: the session token where the program keeps it without a
    /// secret store (the tests give it no session bus).
    bool writeSessionToken(const QString &token);
    /// Signs in with `token`, starts and sets the window to 1280×800; false on failure.
    bool startSignedIn(const QString &token);
    /// Whether that private file holds a token.
    bool hasSessionTokenFile() const;
    /// One probe command; an object with "ok": false when the probe does not answer.
    QJsonObject command(const QJsonObject &request, int timeoutMs = 10000);
    /// Centre of the visible item with this objectName, in window coordinates.
    std::optional<QPointF> centreOf(const QString &objectName);
    /// The probe's answer for the item with this objectName (and the value of `property`).
    QJsonObject find(const QString &objectName, const QString &property = {});
    /// The value of `property` of the visible item with this objectName (undefined without one).
    QJsonValue valueOf(const QString &objectName, const QString &property);
    /// One key press and release sent to the window.
    void key(Qt::Key key, const QString &text = {});
    /// Plays the first title of the home's "Continuar viendo" and waits until it plays.
    bool resumeFromContinueWatching();
    /// Waits until the player's bottom bar shows, bringing it back with the pointer if it hid.
    bool waitForPlayerBars();
    /// Waits until the item is there (or, with `present` false, gone).
    bool waitForItem(const QString &objectName, bool present = true, int timeoutMs = 15000);
    /// Clicks the centre of the item; false when there is no such item.
    bool click(const QString &objectName);
    /// Types `text` one key at a time.
    void typeText(const QString &text);
    /// Waits until the page stack has finished sliding pages in and out (slow on software GL).
    bool waitForPagesSettled();
    /// Saves a screenshot as `name` in the test output folder and gives it.
    QImage grab(const QString &name);
    bool waitForExit(int timeoutMs = 10000);

    QProcess &process() { return m_process; }
    QString output() const { return m_output; }
    QString homePath() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
    QProcess m_process;
    QLocalSocket m_socket;
    QString m_output;
};

} // namespace kavex::test
