import QtQuick
import Kavex

// A grab of the part of `blurSource` that lies under this item, at `downscale` of its size and
// with mipmaps: what frosted glass blurs. It is drawn only where a shader reads it, and redrawn
// only when the source changes, within the frame that changed it (it asks for no frame of its
// own). `grabbing: false` keeps the rectangle up to date without grabbing.
ShaderEffectSource {
    id: backdrop

    // What lies behind: any item in the same scene.
    property Item blurSource: null
    property real downscale: 0.5
    property bool grabbing: true

    // This item's rectangle in the source's coordinates. Reading every position on the way up
    // to the common ancestor makes the binding follow any of them.
    readonly property rect rectInSource: {
        const source = backdrop.blurSource
        if (!source)
            return Qt.rect(0, 0, 0, 0)
        for (let item = backdrop; item; item = item.parent) {
            item.x; item.y
        }
        for (let item = source; item; item = item.parent) {
            item.x; item.y
        }
        const topLeft = backdrop.mapToItem(source, 0, 0)
        return Qt.rect(topLeft.x, topLeft.y, backdrop.width, backdrop.height)
    }

    visible: false
    sourceItem: grabbing ? blurSource : null
    sourceRect: rectInSource
    textureSize: Qt.size(Math.max(1, Math.ceil(width * downscale)),
                         Math.max(1, Math.ceil(height * downscale)))
    smooth: true
    mipmap: true

    SameFrameGrab {
        grab: backdrop
    }
}
