import QtQuick
import Qt5Compat.GraphicalEffects

// One small bar per billboard page; the current one is long, white and softly glowing, the
// others short and dim. Changes of width and colour animate over 300 ms.
Row {
    id: indicator

    property int count: 0
    property int current: 0
    property real currentWidth: 24

    spacing: 6

    Repeater {
        model: indicator.count

        Item {
            required property int index
            readonly property bool isCurrent: index === indicator.current

            objectName: "pageBar" + index
            width: bar.width
            height: 5

            RectangularGlow {
                anchors.fill: bar
                visible: parent.isCurrent
                glowRadius: 6
                spread: 0.1
                cornerRadius: 2.5 + glowRadius
                color: Qt.rgba(1, 1, 1, 0.35)
            }
            Rectangle {
                id: bar
                width: parent.isCurrent ? indicator.currentWidth : 6
                height: 5
                radius: 2.5
                color: parent.isCurrent ? "white" : Qt.rgba(1, 1, 1, 0.3)
                Behavior on width { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
                Behavior on color { ColorAnimation { duration: 300 } }
            }
        }
    }
}
