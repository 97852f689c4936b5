import QtQuick
import Kavex

// The pull-to-refresh mark: a dark disc whose blue ring fills as the page is pulled and turns
// once the pull is far enough to refresh.
Rectangle {
    id: indicator

    // 0..1 of the pull needed to refresh.
    property real progress: 0

    width: 40
    height: 40
    radius: 20
    color: AppleTvTheme.card
    border.width: 0.8
    border.color: Qt.rgba(1, 1, 1, 0.12)
    opacity: Math.min(1, progress * 1.5)
    scale: 0.6 + 0.4 * Math.min(1, progress)

    StrokeIcon {
        anchors.centerIn: parent
        name: "refresh-cw"
        size: 20
        color: AppleTvTheme.accent
        rotation: indicator.progress * 270
    }
}
