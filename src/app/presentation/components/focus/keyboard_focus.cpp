#include "presentation/components/focus/keyboard_focus.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace kavex {

namespace {

// A modifier pressed on its own (the start of Shift+Tab, of a shortcut, of a mouse drag with a
// key held) says nothing yet about how the user moves.
bool isModifierOnly(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

} // namespace

KeyboardFocus::KeyboardFocus(QObject *parent)
    : QObject(parent) {
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

KeyboardFocus::~KeyboardFocus() {
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool KeyboardFocus::eventFilter(QObject *watched, QEvent *event) {
    // Each event passes here once per object it is delivered to; the answer is the same each time.
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!isModifierOnly(static_cast<QKeyEvent *>(event)->key()))
            setActive(true);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        setActive(false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardFocus::setActive(bool active) {
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
}

} // namespace kavex
