import QtQuick

// Clips its children to a rounded rectangle. The children are drawn once into a layer and a
// small shader clears the corners; the layer is redrawn only when they change. The software
// renderer (offscreen tests) cannot run the shader and shows the square content.
Item {
    id: roundedClip

    property real radius: 0
    readonly property bool clipDrawn: GraphicsInfo.api !== GraphicsInfo.Software

    layer.enabled: clipDrawn && radius > 0 && width > 0 && height > 0
    layer.smooth: true
    layer.effect: ShaderEffect {
        property size size: Qt.size(roundedClip.width, roundedClip.height)
        property real radius: roundedClip.radius
        fragmentShader: "qrc:/qt/qml/Kavex/shaders/rounded_clip.frag.qsb"
    }
}
