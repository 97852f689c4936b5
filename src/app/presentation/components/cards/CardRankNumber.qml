import QtQuick
import Qt5Compat.GraphicalEffects
import Kavex

// The large rank number of a top-10 card, painted with a light-to-dark grey gradient over a
// soft black shadow. The effects are drawn once and kept; the software renderer shows the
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
        visible: !rank.effectsDrawn
        font.family: AppleTvTheme.fontFamily
        font.pixelSize: Math.round(rank.fontSize)
        font.weight: Font.Black
        font.letterSpacing: rank.letterSpacing
        lineHeight: 0.9
    }

    Loader {
        anchors.fill: number
        active: rank.effectsDrawn
        sourceComponent: Item {
            DropShadow {
                anchors.fill: parent
                source: painted
                horizontalOffset: 4
                verticalOffset: 4
                radius: 16
                samples: 17
                color: "black"
                transparentBorder: true
                cached: true
            }
            LinearGradient {
                id: painted
                anchors.fill: parent
                source: number
                start: Qt.point(0, 0)
                end: Qt.point(0, height)
                cached: true
                gradient: Gradient {
                    GradientStop { position: 0; color: "#E5E5EA" }
                    GradientStop { position: 0.55; color: "#8E8E93" }
                    GradientStop { position: 1; color: "#3A3A3C" }
                }
            }
        }
    }
}
