import QtQuick
import Kavex

// Stand-in for the sign-in code while it is requested: four character boxes, a dash and four
// more boxes, centred.
AppleTvShimmer {
    id: segments

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        objectName: "codeRow"
        anchors.centerIn: parent

        Repeater {
            model: 9
            Item {
                readonly property bool isDash: index === 4
                width: isDash ? 12 + 2 * 6 : 38 + 2 * 3
                height: 52

                Rectangle {
                    visible: !parent.isDash
                    anchors.centerIn: parent
                    width: 38
                    height: 52
                    radius: 10
                    color: "#16161C"
                    border.width: 1
                    border.color: Qt.rgba(1, 1, 1, 0.10)
                }
                Rectangle {
                    visible: parent.isDash
                    anchors.centerIn: parent
                    width: 12
                    height: 3
                    radius: 2
                    color: Qt.rgba(1, 1, 1, 0.20)
                }
            }
        }
    }
}
