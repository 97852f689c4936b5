#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kavex {

/// Whether the user is moving through the app with the keyboard, which decides when a control
/// draws its focus ring (FocusRing.qml): a key press turns it on, a press of a mouse button, a
/// touch or a pen turns it off. A ring drawn on `activeFocus` alone would also light where a
/// click or the app itself put the focus (a page that focuses its first button as it opens, a
/// button that keeps the focus after a click); with this it shows only while the keys are in use,
/// and the control the app gives the focus back to shows it at once for a keyboard user.
///
/// One instance per QML engine, watching every event of the application through an event filter
/// from its construction to its destruction. UI thread only.
class KeyboardFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)

public:
    explicit KeyboardFocus(QObject *parent = nullptr);
    ~KeyboardFocus() override;

    bool isActive() const { return m_active; }

signals:
    void activeChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setActive(bool active);

    bool m_active = false;
};

} // namespace kavex
