#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <optional>

class QWindow;

namespace kavex::host {

/// Turns the main window into a small always-on-top window in a corner of its screen, showing a
/// picture of a given shape, and back into exactly what it was (geometry and normal, maximized
/// or full-screen state). While small, the window keeps the picture's shape when it is resized.
///
/// If the desktop takes the window out of its small state by itself (maximized or made full
/// screen from outside), it stops being a picture-in-picture and says so with leftByDesktop().
class PipWindow final : public QObject {
    Q_OBJECT

public:
    explicit PipWindow(QWindow &window);

    /// True once the window is small and on top (also when it already was: then it takes the
    /// new shape). False when the window has no screen.
    bool enter(QSize picture);
    /// True when the window was small and is back to what it was before; false when it was not
    /// in picture-in-picture.
    bool exit();
    bool isActive() const { return m_saved.has_value(); }

signals:
    void leftByDesktop();

private:
    struct Saved {
        QRect normalGeometry;
        Qt::WindowStates states;
        Qt::WindowFlags flags;
        QSize minimumSize;
        QSize maximumSize;
    };

    void placeSmall();
    void onGeometryChanged();
    void onStateChanged(Qt::WindowStates state);
    /// Leaves the small state's flags and limits; gives what the window had before.
    Saved dropSmallState();
    void keepAspect();

    QWindow &m_window;
    std::optional<Saved> m_saved;
    QSize m_picture;
    // The last geometry the window had in its normal state, outside picture-in-picture: a
    // maximized or full-screen window returns to it when it is restored.
    QRect m_normalGeometry;
    QSize m_appliedSize;
    bool m_applying = false;
    QTimer m_aspectTimer;
    // Window managers that apply a state change late may put back the old size after ours.
    QTimer m_settleTimer;
};

} // namespace kavex::host
