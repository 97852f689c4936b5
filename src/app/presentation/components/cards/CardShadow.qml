import QtQuick
import Qt5Compat.GraphicalEffects

// The shadow under a card's frame: a dark drop shadow at rest; a white shadow with a coloured
// glow while hovered. Blur, spread and offsets are given as for a box shadow: the blur is how
// far the shadow fades out, the spread how far it grows past the frame. The two looks
// cross-fade over `duration`; at rest only one glow is drawn.
Item {
    id: shadow

    property bool hovered: false
    property real radius: 12
    property int duration: 220

    property color restColor: Qt.rgba(0, 0, 0, 0.55)
    property real restOffsetY: 4
    property real restBlur: 10

    property color hoverColor: Qt.rgba(1, 1, 1, 0.35)
    property real hoverOffsetY: 6
    property real hoverBlur: 18
    property real hoverSpread: 1

    property color glowColor: Qt.rgba(0, 0.478, 1, 0.25)
    property real glowBlur: 24
    property real glowSpread: 2

    property real _hoverShare: hovered ? 1 : 0
    Behavior on _hoverShare {
        NumberAnimation { duration: shadow.duration; easing.type: Easing.OutCubic }
    }

    component Glow: RectangularGlow {
        id: glow
        property real blur
        property real growth
        property real offsetY
        // A Gaussian box shadow is half strength at the spread edge and fades over about the
        // blur: start the glow a third inside and let it run to two thirds outside.
        x: -growth + blur / 3
        y: -growth + blur / 3 + offsetY
        width: shadow.width + 2 * (growth - blur / 3)
        height: shadow.height + 2 * (growth - blur / 3)
        glowRadius: blur
        spread: 0.2
        cornerRadius: Math.max(0, shadow.radius + growth - blur / 3) + blur
        visible: opacity > 0.001
    }

    Glow {
        color: shadow.restColor
        blur: shadow.restBlur
        growth: 0
        offsetY: shadow.restOffsetY
        opacity: 1 - shadow._hoverShare
    }
    Glow {
        color: shadow.glowColor
        blur: shadow.glowBlur
        growth: shadow.glowSpread
        offsetY: 0
        opacity: shadow._hoverShare
    }
    Glow {
        color: shadow.hoverColor
        blur: shadow.hoverBlur
        growth: shadow.hoverSpread
        offsetY: shadow.hoverOffsetY
        opacity: shadow._hoverShare
    }
}
