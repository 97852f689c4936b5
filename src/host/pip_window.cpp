// The main window as a picture-in-picture: small, on top, in a corner; and back.
#include "pip_window.h"

#include "core/logging/log_categories.h"
#include "pip_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace kavex::host {

namespace {
constexpr Qt::WindowStates kLargeStates = Qt::WindowMaximized | Qt::WindowFullScreen;
constexpr int kMinimumWidth = 320;
} // namespace

PipWindow::PipWindow(QWindow &window)
    : m_window(window)
    , m_normalGeometry(window.geometry()) {
    m_aspectTimer.setSingleShot(true);
    m_aspectTimer.setInterval(150);
    m_settleTimer.setSingleShot(true);
    m_settleTimer.setInterval(300);
    connect(&m_aspectTimer, &QTimer::timeout, this, &PipWindow::keepAspect);
    connect(&m_settleTimer, &QTimer::timeout, this, [this] {
        if (isActive())
            placeSmall();
    });
    connect(&m_window, &QWindow::xChanged, this, &PipWindow::onGeometryChanged);
    connect(&m_window, &QWindow::yChanged, this, &PipWindow::onGeometryChanged);
    connect(&m_window, &QWindow::widthChanged, this, &PipWindow::onGeometryChanged);
    connect(&m_window, &QWindow::heightChanged, this, &PipWindow::onGeometryChanged);
    connect(&m_window, &QWindow::windowStateChanged, this, &PipWindow::onStateChanged);
}

bool PipWindow::enter(QSize picture) {
    QScreen *screen = m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        qCWarning(lcPlatform) << "PiP: the window has no screen";
        return false;
    }
    m_picture = picture;
    if (isActive()) {
        placeSmall();
        return true;
    }

    const Qt::WindowStates states = m_window.windowStates() & kLargeStates;
    if (!states)
        m_normalGeometry = m_window.geometry();
    m_saved = Saved{m_normalGeometry, states, m_window.flags(), m_window.minimumSize(),
                    m_window.maximumSize()};

    m_applying = true;
    if (states)
        m_window.setWindowStates(Qt::WindowNoState);
    m_window.setFlags(m_window.flags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_applying = false;
    placeSmall();
    m_window.raise();
    if (states)
        m_settleTimer.start();
    qCInfo(lcPlatform) << "PiP: window at" << m_window.geometry();
    return true;
}

void PipWindow::placeSmall() {
    QScreen *screen = m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect target = pipGeometry(available, m_picture, 24, kMinimumWidth);
    m_applying = true;
    m_window.setMinimumSize(withAspect(QSize(qMin(kMinimumWidth, target.width()), 0), m_picture));
    m_window.setGeometry(target);
    m_appliedSize = target.size();
    m_applying = false;
}

bool PipWindow::exit() {
    if (!m_saved)
        return false;
    const Saved saved = dropSmallState();
    m_applying = true;
    m_window.setGeometry(saved.normalGeometry);
    if (saved.states.testFlag(Qt::WindowFullScreen))
        m_window.showFullScreen();
    else if (saved.states.testFlag(Qt::WindowMaximized))
        m_window.showMaximized();
    m_applying = false;
    m_window.raise();
    m_window.requestActivate();
    qCInfo(lcPlatform) << "PiP: window back at" << m_window.geometry() << saved.states;
    return true;
}

PipWindow::Saved PipWindow::dropSmallState() {
    const Saved saved = *m_saved;
    m_saved.reset();
    m_aspectTimer.stop();
    m_settleTimer.stop();
    m_normalGeometry = saved.normalGeometry;
    m_applying = true;
    m_window.setFlags(saved.flags);
    m_window.setMinimumSize(saved.minimumSize);
    m_window.setMaximumSize(saved.maximumSize);
    m_applying = false;
    return saved;
}

void PipWindow::onGeometryChanged() {
    if (m_applying)
        return;
    if (isActive()) {
        if (m_window.size() != m_appliedSize)
            m_aspectTimer.start();
        return;
    }
    if (!(m_window.windowStates() & (kLargeStates | Qt::WindowMinimized)))
        m_normalGeometry = m_window.geometry();
}

void PipWindow::onStateChanged(Qt::WindowStates state) {
    if (m_applying || !isActive() || !(state & kLargeStates))
        return;
    // Maximized or made full screen from outside (a task bar, a shortcut of the desktop): the
    // window is no longer small, so it no longer stays on top; its geometry is the desktop's.
    dropSmallState();
    qCInfo(lcPlatform) << "PiP: the desktop took the window out of picture-in-picture";
    emit leftByDesktop();
}

void PipWindow::keepAspect() {
    if (!isActive())
        return;
    const QSize now = m_window.size();
    // A resize from the top or bottom edge only changes the height: keep that one.
    const bool keepHeight = now.width() == m_appliedSize.width();
    const QSize shaped = withAspect(now, m_picture, keepHeight);
    m_appliedSize = shaped;
    if (shaped == now)
        return;
    m_applying = true;
    m_window.resize(shaped);
    m_applying = false;
}

} // namespace kavex::host
