#pragma once

#include <QJsonObject>
#include <QObject>
#include <QProcessEnvironment>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QQuickWindow;

namespace kavex::host {

/// A control socket for the end-to-end tests, opened only when KAVEX_E2E_PROBE names a socket
/// path. It answers one JSON object per line: window state, item lookup by objectName, pages
/// opened by path, resizing, screenshots, synthetic clicks and keys (with modifiers), what holds
/// the keyboard, the frames swapped so far (for the benchmarks), close. It is never opened in
/// normal use.
class E2eProbe final : public QObject {
    Q_OBJECT

public:
    static std::unique_ptr<E2eProbe> startIfRequested(const QProcessEnvironment &env,
                                                      QQuickWindow &window);
    ~E2eProbe() override;

private:
    E2eProbe(QQuickWindow &window, QLocalServer *server);
    void onConnection();
    void onReadyRead(QLocalSocket *socket);
    QByteArray handle(const QByteArray &line);
    void describeFocus(const QJsonObject &request, QJsonObject &answer);

    QQuickWindow &m_window;
    QLocalServer *m_server;
    // Counted on the GUI thread: the render thread's signal arrives queued.
    qint64 m_framesSwapped = 0;
};

} // namespace kavex::host
