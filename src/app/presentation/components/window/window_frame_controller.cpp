/*
 * Holds one full-screen flag for the process, in an object that C++ gets from instance() and QML
 * from create().
 */
#include "presentation/components/window/window_frame_controller.h"

#include <QJSEngine>

namespace kavex {

WindowFrameController &WindowFrameController::instance() {
    static WindowFrameController *controller = new WindowFrameController; // lives with the process
    return *controller;
}

WindowFrameController *WindowFrameController::create(QQmlEngine *, QJSEngine *) {
    // Without this the QML engine could delete the shared object and leave instance() returning a
    // dangling reference.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void WindowFrameController::setFullScreen(bool value) {
    if (m_isFullScreen == value)
        return;
    m_isFullScreen = value;
    emit isFullScreenChanged(value);
}

} // namespace kavex
