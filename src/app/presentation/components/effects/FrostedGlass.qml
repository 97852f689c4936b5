import QtQuick
import QtQuick.Window

// A pane of frosted glass: a blurred copy of what lies behind it under a translucent tint and a
// hairline border.
//
// The copy is cheap by design: only the pane's own rectangle of `blurSource` is rendered, at
// `downscale` of its size with the smaller levels it reads, and one shader blurs it and rounds its
// corners as it draws the pane, so a pane costs a few small offscreen passes rather than one per
// blur step and another for the corners, or none when it reads its rectangle of a grab it shares
// with its neighbours (`sharedGrab`). The copy is redrawn only when the source changes, so a pane
// over a still picture costs nothing per frame. Without a source, or on the software renderer,
// the pane is the tint alone.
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
    // A grab of a larger part of `blurSource`, with its smaller levels, that several panes share
    // (a bar's buttons): the pane reads its own rectangle of it instead of grabbing its own.
    property BackdropGrab sharedGrab: null

    readonly property bool blurDrawn: blurSource !== null && GraphicsInfo.api !== GraphicsInfo.Software
                                      && visible && width > 0 && height > 0

    // The level of the grab the blur is read from (0 the grab itself, each level half the size of
    // the one before): the one whose texels are about half the blur's reach, `blurRadius *
    // downscale` logical pixels. `levelsRead` is how many levels below the grab it needs.
    readonly property real _texelsPerPixel: (sharedGrab
        ? sharedGrab.textureSize.width / Math.max(1, sharedGrab.sourceRect.width)
        : Math.max(1, Math.ceil(width * downscale)) / Math.max(1, width)) * Screen.devicePixelRatio
    readonly property real _lod: Math.min(3, Math.max(0, Math.log2(blurRadius * downscale / 2
                                                                   * _texelsPerPixel)))
    readonly property int _lowerLevel: Math.min(2, Math.floor(_lod))
    readonly property int levelsRead: _lowerLevel + 1

    Loader {
        anchors.fill: parent
        active: glass.blurDrawn
        sourceComponent: ShaderEffect {
            // The blur reaches `blurRadius * downscale` logical pixels, the spread the glass has
            // always had; the filter's taps sit half that apart, on the level whose texels are that
            // wide.
            readonly property real reach: glass.blurRadius * glass.downscale
            readonly property BackdropGrab grab: glass.sharedGrab ? glass.sharedGrab : behind
            // What the grab covers, in logical pixels.
            readonly property rect grabbed: glass.sharedGrab ? glass.sharedGrab.sourceRect
                                                             : Qt.rect(0, 0, width, height)
            readonly property rect inSource: glass.sharedGrab ? behind.rectInSource
                                                              : Qt.rect(0, 0, width, height)

            property Item lower: grab.level(glass._lowerLevel)
            property Item upper: grab.level(glass._lowerLevel + 1)
            property real blend: glass._lod - glass._lowerLevel
            property size size: Qt.size(width, height)
            property real radius: glass.radius
            property vector2d texel: Qt.vector2d(reach / 2 / Math.max(1, grabbed.width),
                                                 reach / 2 / Math.max(1, grabbed.height))
            property vector4d region: Qt.vector4d((inSource.x - grabbed.x) / Math.max(1, grabbed.width),
                                                  (inSource.y - grabbed.y) / Math.max(1, grabbed.height),
                                                  inSource.width / Math.max(1, grabbed.width),
                                                  inSource.height / Math.max(1, grabbed.height))
            fragmentShader: "qrc:/qt/qml/Kavex/shaders/frosted_glass.frag.qsb"

            BackdropGrab {
                id: behind
                anchors.fill: parent
                blurSource: glass.blurSource
                downscale: glass.downscale
                grabbing: !glass.sharedGrab
                levels: glass.levelsRead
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
