import QtQuick
import QtQuick.Window
import Kavex

// Stand-in for "¿Quién está viendo?" while the profiles load: three tiles with name bars in a
// centred strip, smaller in a window narrower than 600.
AppleTvShimmer {
    id: picker

    property real windowWidth: Window.width > 0 ? Window.width : width

    readonly property bool compact: windowWidth < 600
    readonly property real tileSize: compact ? 86 : 110
    readonly property real tileRadius: compact ? 22 : 28
    readonly property real tileMargin: compact ? 10 : 16
    readonly property real nameWidth: compact ? 70 : 88

    implicitWidth: strip.implicitWidth + 2 * 24
    implicitHeight: strip.implicitHeight

    Row {
        id: strip
        objectName: "pickerTiles"
        anchors.horizontalCenter: parent.horizontalCenter

        Repeater {
            model: 3
            Column {
                leftPadding: picker.tileMargin
                rightPadding: picker.tileMargin
                spacing: 14

                Rectangle {
                    width: picker.tileSize
                    height: picker.tileSize
                    radius: picker.tileRadius
                    color: "#1C1C24"
                    border.width: 1
                    border.color: Qt.rgba(1, 1, 1, 0.12)
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: picker.nameWidth
                    height: 14
                    radius: 4
                    color: Qt.rgba(1, 1, 1, 0.14)
                }
            }
        }
    }
}
