import QtQuick
import Kavex

// The keyboard's focus ring, the one every control of the app draws: a light-blue outline just
// outside the control, following its rounded shape, shown while `target` has the active focus
// and the keyboard is in use (KeyboardFocus), so that a click never lights it. It fills its
// parent: put it inside the control, or inside the part that scales when the control lifts, as
// the last child so that it draws on top, and give the parent's corner radius.
//
//     FocusRing { target: button; radius: height / 2 }
//
// The focus ring is separate from hover: a lifted card or a brightened button shows where the
// pointer is, the ring where the keys are.
Item {
    id: ring
    objectName: "focusRing"

    // The control whose focus the ring shows; a focus scope shows it while any of its children
    // has the focus.
    property Item target: parent
    // The corner radius of what the ring surrounds; the ring keeps the same centre of curvature.
    property real radius: 0
    // The dark gap between the control and the ring, so that the ring stands apart from white
    // and light-blue controls too.
    property real gap: 3
    property real thickness: 2.5
    // For a ring that marks one part of a control (the chosen tab of a tab bar): false on the
    // other parts.
    property bool applies: true

    readonly property bool shown: applies && target !== null && target.activeFocus
                                  && KeyboardFocus.active

    anchors.fill: parent
    anchors.margins: -(gap + thickness)
    opacity: shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }

    // A faint halo under the ring reads as a glow on the dark pages and keeps the edge crisp
    // against bright pictures.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -2
        radius: ring.radius + ring.gap + ring.thickness + 2
        color: "transparent"
        border.width: 2
        border.color: Qt.rgba(0.392, 0.824, 1, 0.22)
        antialiasing: true
    }
    Rectangle {
        anchors.fill: parent
        radius: ring.radius + ring.gap + ring.thickness
        color: "transparent"
        border.width: ring.thickness
        border.color: AppleTvTheme.lightBlue
        antialiasing: true
    }
}
