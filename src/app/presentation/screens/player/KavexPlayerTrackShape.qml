import QtQuick

// The seek bar's track: the whole track faint, the buffered part brighter, the played part up
// to the thumb's centre in the active colour. The track is inset by half the thumb on each side
// so that the thumb's centre travels exactly over it.
Item {
    id: shape

    property real bufferedFraction: 0
    property real value: 0             // 0..1, where the thumb's centre is
    property real thumbWidth: 12
    property real trackHeight: 4
    property color activeColor: "white"

    readonly property real trackLeft: thumbWidth / 2
    readonly property real trackWidth: Math.max(0, width - thumbWidth)
    readonly property real thumbCentre: trackLeft + Math.max(0, Math.min(1, value)) * trackWidth

    Item {
        id: track
        x: shape.trackLeft
        y: (shape.height - shape.trackHeight) / 2
        width: shape.trackWidth
        height: shape.trackHeight

        Rectangle {
            anchors.fill: parent
            radius: shape.trackHeight / 2
            color: Qt.rgba(1, 1, 1, 0.16)
        }
        Rectangle {
            visible: shape.bufferedFraction > 0
            width: Math.min(track.width, shape.bufferedFraction * track.width)
            height: parent.height
            radius: shape.trackHeight / 2
            color: Qt.rgba(1, 1, 1, 0.32)
        }
        Rectangle {
            objectName: "playedTrack"
            visible: shape.thumbCentre > shape.trackLeft
            width: Math.min(track.width, shape.thumbCentre - shape.trackLeft)
            height: parent.height
            radius: shape.trackHeight / 2
            color: shape.activeColor
        }
    }
}
