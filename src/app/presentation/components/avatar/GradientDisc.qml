import QtQuick

// A disc filled with a gradient of two or three evenly spaced colours running from the top-left
// corner of its square to the bottom-right one. The disc only shows the middle of that diagonal,
// so its rim takes the colours found there rather than the end colours.
Item {
    id: disc

    property var colors: ["white", "black"]
    property real borderWidth: 0
    property color borderColor: "transparent"

    // Colours at the disc's upper-left rim, centre and lower-right rim.
    readonly property color rimStart: colorAt(0.5 - Math.SQRT1_2 / 2)
    readonly property color centre: colorAt(0.5)
    readonly property color rimEnd: colorAt(0.5 + Math.SQRT1_2 / 2)

    function colorAt(t) {
        const n = colors.length
        if (n === 0)
            return "transparent"
        if (n === 1)
            return colors[0]
        const scaled = Math.max(0, Math.min(1, t)) * (n - 1)
        const i = Math.min(n - 2, Math.floor(scaled))
        const f = scaled - i
        const a = Qt.tint(colors[i], "transparent"), b = Qt.tint(colors[i + 1], "transparent")
        return Qt.rgba(a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
                       a.a + (b.a - a.a) * f)
    }

    // A disc turned by 45° is the same disc, so a turned vertical gradient runs along the
    // diagonal.
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        rotation: -45
        antialiasing: true
        gradient: Gradient {
            GradientStop { position: 0; color: disc.rimStart }
            GradientStop { position: 0.5; color: disc.centre }
            GradientStop { position: 1; color: disc.rimEnd }
        }
    }

    Rectangle {
        objectName: "discBorder"
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        antialiasing: true
        border.width: disc.borderWidth
        border.color: disc.borderColor
        visible: disc.borderWidth > 0
    }
}
