import QtQuick
import Kavex

// A short label on frosted glass, sized to its text.
FrostedGlass {
    id: badge

    property alias text: label.text
    property color textColor: "white"
    property real fontSize: 9
    property int fontWeight: Font.ExtraBold
    property real letterSpacing: 0
    property real paddingH: 6
    property real paddingV: 2

    implicitWidth: label.implicitWidth + 2 * paddingH
    implicitHeight: label.implicitHeight + 2 * paddingV
    visible: text.length > 0

    PlainText {
        id: label
        anchors.centerIn: parent
        color: badge.textColor
        font.family: AppleTvTheme.fontFamily
        font.pixelSize: Math.max(1, Math.round(badge.fontSize))
        font.weight: badge.fontWeight
        font.letterSpacing: badge.letterSpacing
    }
}
