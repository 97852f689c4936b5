import QtQuick

// One icon of the stroke set, drawn at its display size in a solid colour; the colour's alpha
// becomes the item's opacity so the cached picture is shared across tints. The source size is in
// logical pixels: Image asks the icon provider for it times the screen's pixel ratio.
Image {
    id: icon

    property string name
    property color color: "white"
    property real size: 24
    property real strokeWidth: 2

    width: size
    height: size
    opacity: color.a
    fillMode: Image.PreserveAspectFit
    smooth: true
    sourceSize: Qt.size(Math.ceil(size), Math.ceil(size))
    source: name.length === 0 ? ""
        : "image://icon/" + name + "?color=" + Qt.rgba(color.r, color.g, color.b, 1).toString().slice(1)
          + (strokeWidth !== 2 ? "&stroke=" + strokeWidth : "")
}
