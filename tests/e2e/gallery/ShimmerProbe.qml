import QtQuick
import Kavex

// A shimmer held still at `progress` over a black page: an opaque dark grey bar on its top half,
// nothing between 50 and 60, a half-transparent green strip from 60 to 80.
Rectangle {
    property real progress: 0.5

    width: 400
    height: 120
    color: "black"

    AppleTvShimmer {
        width: 400
        height: 100
        animated: false
        progress: parent.progress
        Rectangle { width: 400; height: 50; color: "#202020" }
        Rectangle { y: 60; width: 400; height: 20; color: Qt.rgba(0.2, 0.9, 0.3, 0.5) }
    }
}
