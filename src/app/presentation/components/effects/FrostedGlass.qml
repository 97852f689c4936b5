import QtQuick
import QtQuick.Window

// A pane of frosted glass: a blurred copy of what lies behind it under a translucent tint and a
// hairline border.
//
// The copy is cheap by design: only the pane's own rectangle of `blurSource` is rendered, at
// `downscale` of its size, with mipmaps, and one shader blurs it and rounds its corners as it
// draws the pane, so a pane costs one offscreen pass rather than one per blur level and another
// for the corners. The copy is redrawn only when the source changes, so a pane over a still
// picture costs nothing per frame. Without a source, or on the software renderer, the pane is
// the tint alone.
//
//     FrostedGlass { blurSource: poster; radius: 6; tint: Qt.rgba(0, 0, 0, 0.55) }
Item {
    id: glass

    // What lies behind the pane: any item in the same scene, usually a picture.
    property Item blurSource: null
    property color tint: Qt.rgba(1, 1, 1, 0.12)
    property color borderColor: Qt.rgba(1, 1, 1, 0.25)
    property real borderWidth: 0.8
    property real radius: 0
    property real blurRadius: 12
    property real downscale: 0.5

    readonly property bool blurDrawn: blurSource !== null && GraphicsInfo.api !== GraphicsInfo.Software
                                      && visible && width > 0 && height > 0

    // The pane's rectangle in the source's coordinates. Reading every position on the way up
    // to the common ancestor makes the binding follow any of them.
    function _rectInSource() {
        const source = glass.blurSource
        if (!source)
            return Qt.rect(0, 0, 0, 0)
        for (let item = glass; item; item = item.parent) {
            item.x; item.y
        }
        for (let item = source; item; item = item.parent) {
            item.x; item.y
        }
        const topLeft = glass.mapToItem(source, 0, 0)
        return Qt.rect(topLeft.x, topLeft.y, glass.width, glass.height)
    }

    Loader {
        anchors.fill: parent
        active: glass.blurDrawn
        sourceComponent: ShaderEffect {
            // The blur reaches `blurRadius * downscale` logical pixels, the spread the glass has
            // always had; the filter's taps sit half that apart, on the mipmap level whose
            // texels are that wide.
            readonly property real reach: glass.blurRadius * glass.downscale
            readonly property real texelsPerPixel: glass.downscale * Screen.devicePixelRatio

            property Item source: behind
            property size size: Qt.size(width, height)
            property real radius: glass.radius
            property real lod: Math.max(0, Math.log2(reach / 2 * texelsPerPixel))
            property vector2d texel: Qt.vector2d(reach / 2 / Math.max(1, width),
                                                 reach / 2 / Math.max(1, height))
            fragmentShader: "qrc:/qt/qml/Kavex/shaders/frosted_glass.frag.qsb"

            ShaderEffectSource {
                id: behind
                anchors.fill: parent
                visible: false
                sourceItem: glass.blurSource
                sourceRect: glass._rectInSource()
                textureSize: Qt.size(Math.max(1, Math.ceil(glass.width * glass.downscale)),
                                     Math.max(1, Math.ceil(glass.height * glass.downscale)))
                smooth: true
                mipmap: true
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: glass.radius
        color: glass.tint
        border.width: glass.borderWidth
        border.color: glass.borderColor
        antialiasing: true
    }
}
