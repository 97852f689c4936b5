import QtQuick
import Kavex

// A grab of the part of `blurSource` that lies under this item, at `downscale` of its size, and
// `levels` more copies of it at half the size of the one before: what frosted glass blurs. They
// are drawn only where a shader reads them, and redrawn only when the source changes, within the
// frame that changed it (they ask for no frame of their own). `grabbing: false` keeps the
// rectangle up to date without grabbing.
//
// The smaller copies are the grab's mipmap levels made the way the driver makes them, each level
// the one above drawn at half its size with linear filtering, but only as many as the glass
// reads: software OpenGL makes every level of a mipmap chain down to one pixel in a pass of its
// own and waits for each, which cost a grab redrawn in every frame of a slide about 3 ms a frame.
ShaderEffectSource {
    id: backdrop

    // What lies behind: any item in the same scene.
    property Item blurSource: null
    property real downscale: 0.5
    property bool grabbing: true
    // How many half-size levels to make below the grab (at most 3).
    property int levels: 2

    // The grab (0) or one of its smaller levels, up to `levels`.
    function level(n) {
        const index = Math.max(0, Math.min(n, levels, 3))
        return index === 0 ? backdrop : index === 1 ? level1 : index === 2 ? level2 : level3
    }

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

    SameFrameGrab {
        grab: backdrop
    }

    component HalfLevel: ShaderEffectSource {
        id: half
        // The level above, and whether this one is wanted.
        property ShaderEffectSource above: null
        property bool wanted: false
        visible: false
        smooth: true
        textureSize: Qt.size(Math.max(1, Math.floor(above.textureSize.width / 2)),
                             Math.max(1, Math.floor(above.textureSize.height / 2)))
        sourceItem: wanted && above.sourceItem ? drawAbove : null
        // The level above at its own size in pixels, so that each pixel of this level is the mean
        // of four of the level above.
        ShaderEffect {
            id: drawAbove
            visible: false
            width: half.above.textureSize.width
            height: half.above.textureSize.height
            property ShaderEffectSource source: half.above
        }
        SameFrameGrab {
            grab: half
        }
    }
    HalfLevel {
        id: level1
        above: backdrop
        wanted: backdrop.levels >= 1
    }
    HalfLevel {
        id: level2
        above: level1
        wanted: backdrop.levels >= 2
    }
    HalfLevel {
        id: level3
        above: level2
        wanted: backdrop.levels >= 3
    }
}
