import QtQuick
import Kavex

// A spinning loader icon, optionally in a dark translucent disc.
Item {
    id: spinner

    property real size: 40
    property bool disc: false

    implicitWidth: disc ? size * 1.8 : size
    implicitHeight: implicitWidth

    Rectangle {
        anchors.fill: parent
        visible: spinner.disc
        radius: width / 2
        color: Qt.rgba(0, 0, 0, 0.55)
    }
    StrokeIcon {
        anchors.centerIn: parent
        name: "loader-circle"
        size: spinner.size
        color: "white"
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: spinner.visible
        }
    }
}
