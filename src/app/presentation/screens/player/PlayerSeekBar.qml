import QtQuick
import Kavex

// The seek bar: the custom track, a round white thumb with a halo while pressed, and a drag that
// reports start, moves and end (a click is a drag that ends where it starts).
Item {
    id: bar

    property real value: 0
    property real bufferedFraction: 0
    property bool compact: false      // the compact-height layout

    signal dragStarted(real value)
    signal dragMoved(real value)
    signal dragEnded(real value)

    readonly property real trackHeight: compact ? 3 : (width < 600 ? 3.5 : 4)
    readonly property real thumbRadius: compact || width < 600 ? 5.5 : 7

    implicitHeight: 28

    function _valueAt(x) {
        return Math.max(0, Math.min(1, (x - shape.trackLeft) / Math.max(1, shape.trackWidth)))
    }

    KavexPlayerTrackShape {
        id: shape
        anchors.fill: parent
        bufferedFraction: bar.bufferedFraction
        value: bar.value
        thumbWidth: bar.thumbRadius * 2
        trackHeight: bar.trackHeight
    }

    Rectangle {
        // The halo while the thumb is held.
        visible: drag.pressed
        width: 28
        height: 28
        radius: 14
        x: shape.thumbCentre - 14
        y: (bar.height - height) / 2
        color: Qt.rgba(1, 1, 1, 0.18)
    }
    Rectangle {
        objectName: "seekThumb"
        width: bar.thumbRadius * 2
        height: width
        radius: width / 2
        x: shape.thumbCentre - bar.thumbRadius
        y: (bar.height - height) / 2
        color: "white"
        antialiasing: true
        layer.enabled: false
        Rectangle {
            // Elevation: a soft dark rim under the thumb.
            z: -1
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 1
            width: parent.width + 3
            height: width
            radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.28)
        }
    }

    MouseArea {
        id: drag
        anchors.fill: parent
        anchors.topMargin: -6
        anchors.bottomMargin: -6
        cursorShape: Qt.PointingHandCursor
        preventStealing: true
        onPressed: mouse => bar.dragStarted(bar._valueAt(mouse.x))
        onPositionChanged: mouse => {
            if (pressed)
                bar.dragMoved(bar._valueAt(mouse.x))
        }
        onReleased: mouse => bar.dragEnded(bar._valueAt(mouse.x))
        onCanceled: bar.dragEnded(bar.value)
    }
}
