import QtQuick
import QtQuick.Window

// A light band that sweeps across whatever its children draw, left to right once per period.
// The children are rendered once into a layer; each frame only the band's position changes, and
// one small shader paints the gradient source-atop over that layer: where the children drew, the
// band lightens their pixels by the gradient's rise above `baseColor` (at most highlight − base),
// scaled by their alpha; where they drew nothing, nothing is painted. The children keep their
// own colours, so the bars and thumbnails inside a placeholder card stay visible.
//
//     AppleTvShimmer {
//         width: 220; height: 220
//         Rectangle { anchors.fill: parent; radius: 14; color: "white" }
//     }
Item {
    id: shimmer

    property int period: 1400
    property color baseColor: "#141418"
    property color highlightColor: "#282832"
    // The sweep's position v: 0 puts the brightest line half a box width left of the box,
    // 0.5 across its centre, 1 half a box width right of it.
    property real progress: 0
    // False holds the band where `progress` puts it.
    property bool animated: true
    readonly property bool running: sweep.running
    // The gradient's colour stops (base, highlight, base) along its length.
    readonly property vector3d stops: Qt.vector3d(_clamp(progress - 0.35), _clamp(progress),
                                                  _clamp(progress + 0.35))
    // The software renderer cannot run shaders; there the children show as drawn.
    readonly property bool sweepDrawn: GraphicsInfo.api !== GraphicsInfo.Software

    default property alias content: canvas.data

    implicitWidth: canvas.childrenRect.x + canvas.childrenRect.width
    implicitHeight: canvas.childrenRect.y + canvas.childrenRect.height

    function _clamp(x) {
        return Math.max(0, Math.min(1, x))
    }

    // Where a point of the box lies along the gradient: 0 at its start, 1 at its end. In
    // coordinates where the box runs from -1 to +1 the gradient runs from (-2, -0.4) to (2, 0.4),
    // that is from (-w/2, 0.3 h) to (1.5 w, 0.7 h) in the box's pixels.
    function gradientPositionAt(x, y) {
        const w = width, h = height
        return ((x + 0.5 * w) * 2 * w + (y - 0.3 * h) * 0.4 * h) / (4 * w * w + 0.16 * h * h)
    }

    Item {
        id: canvas
        anchors.fill: parent
        layer.enabled: shimmer.sweepDrawn && shimmer.width > 0 && shimmer.height > 0
        layer.smooth: true
        layer.effect: ShaderEffect {
            readonly property real w2: shimmer.width * shimmer.width
            readonly property real h2: shimmer.height * shimmer.height
            // gradientPositionAt() rewritten for texture coordinates (x = u w, y = v h).
            property point origin: Qt.point(-0.5, 0.3)
            property point axis: Qt.point(2 * w2 / (4 * w2 + 0.16 * h2), 0.4 * h2 / (4 * w2 + 0.16 * h2))
            property vector3d stops: shimmer.stops
            property color baseColor: shimmer.baseColor
            property color highlightColor: shimmer.highlightColor
            fragmentShader: "qrc:/qt/qml/Kavex/shaders/shimmer_sweep.frag.qsb"
        }
    }

    NumberAnimation {
        id: sweep
        target: shimmer
        property: "progress"
        from: 0
        to: 1
        duration: shimmer.period
        loops: Animation.Infinite
        // Nothing ticks while the shimmer cannot be seen.
        running: shimmer.animated && shimmer.visible && shimmer.Window.window !== null
                 && shimmer.Window.visibility !== Window.Hidden
                 && shimmer.Window.visibility !== Window.Minimized
    }
}
