import QtQuick
import Kavex

// The kids switch of the sheets: light blue when on, dimmed while it cannot be used. It only
// asks for a change (`toggled`); its state follows `checked`. Tab reaches it; Space or Enter
// flips it.
FocusScope {
    id: control

    property bool checked: false

    signal toggled(bool on)

    width: 51
    height: 31
    activeFocusOnTab: enabled
    opacity: enabled ? 1 : 0.4
    Accessible.role: Accessible.CheckBox
    Accessible.name: "Perfil de Niños"
    Accessible.checked: checked

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            if (!event.isAutoRepeat)
                control.toggled(!control.checked)
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: control.checked ? AppleTvTheme.lightBlue : Qt.rgba(1, 1, 1, 0.16)
        Behavior on color { ColorAnimation { duration: 150 } }

        Rectangle {
            x: control.checked ? parent.width - width - 2 : 2
            anchors.verticalCenter: parent.verticalCenter
            width: 27
            height: 27
            radius: width / 2
            color: "white"
            Behavior on x { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: control.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: control.toggled(!control.checked)
    }

    FocusRing {
        radius: control.height / 2
    }
}
