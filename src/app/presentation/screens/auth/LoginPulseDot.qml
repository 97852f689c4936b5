import QtQuick

// The green "waiting" dot: it grows and shrinks (0.8 to 1.2, 1400 ms each way) for as long as
// it is shown.
Rectangle {
    id: dot

    width: 8
    height: 8
    radius: 4
    color: "#30D158"

    SequentialAnimation on scale {
        running: dot.visible
        loops: Animation.Infinite
        NumberAnimation { from: 0.8; to: 1.2; duration: 1400; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 1.2; to: 0.8; duration: 1400; easing.type: Easing.InOutQuad }
    }
}
