import QtQuick
import Kavex

// The large rank number of a top-10 card, painted with a light-to-dark grey gradient over a
// soft black shadow, drawn from one texture of the number; the software renderer shows the
// number in plain grey.
Item {
    id: rank

    property int value: 1
    property real fontSize: 104
    property real letterSpacing: -8

    readonly property bool effectsDrawn: GraphicsInfo.api !== GraphicsInfo.Software

    implicitWidth: number.implicitWidth
    implicitHeight: number.implicitHeight

    PlainText {
        id: number
        objectName: "rankText"
        text: rank.value
        color: AppleTvTheme.secondaryText
        font.family: AppleTvTheme.fontFamily
        font.pixelSize: Math.round(rank.fontSize)
        font.weight: Font.Black
        font.letterSpacing: rank.letterSpacing
        lineHeight: 0.9
    }

    // The number's coverage with room around it for the shadow, drawn once; one shader paints
    // the gradient and the shadow from it. One offscreen texture a card instead of the chain of
    // cached layers a gradient and a drop shadow take.
    Loader {
        id: effects
        readonly property real margin: 24
        x: -margin
        y: -margin
        width: number.width + 2 * margin
        height: number.height + 2 * margin
        active: rank.effectsDrawn
        sourceComponent: Item {
            ShaderEffectSource {
                id: coverage
                visible: false
                sourceItem: number
                hideSource: true
                sourceRect: Qt.rect(-effects.margin, -effects.margin, effects.width, effects.height)
                textureSize: Qt.size(Math.ceil(effects.width * Screen.devicePixelRatio),
                                     Math.ceil(effects.height * Screen.devicePixelRatio))
                mipmap: true
                smooth: true
            }
            ShaderEffect {
                anchors.fill: parent
                property Item source: coverage
                // A shadow of about 5 logical pixels' spread: the filter's taps 6 pixels apart,
                // on the level whose texels are that wide.
                readonly property real spread: 6
                property real lod: Math.max(0, Math.log2(spread * Screen.devicePixelRatio))
                property vector2d texel: Qt.vector2d(spread / width, spread / height)
                property vector2d shadowOffset: Qt.vector2d(4 / width, 4 / height)
                property vector4d box: Qt.vector4d(effects.margin / width, effects.margin / height,
                                                   number.width / width, number.height / height)
                property color topColor: "#E5E5EA"
                property color middleColor: "#8E8E93"
                property color bottomColor: "#3A3A3C"
                property color shadowColor: "black"
                fragmentShader: "qrc:/qt/qml/Kavex/shaders/rank_number.frag.qsb"
            }
        }
    }
}
