import QtQuick
import Kavex

// Stand-in for the devices tab's list: `rowCount` device cards.
AppleTvShimmer {
    id: list

    property int rowCount: 3

    implicitWidth: 600
    implicitHeight: rows.implicitHeight

    Column {
        id: rows
        objectName: "deviceRows"
        width: list.width
        spacing: 12

        Repeater {
            model: list.rowCount
            Rectangle {
                width: rows.width
                height: 44 + 2 * 16
                radius: 18
                color: "#16161C"
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.10)

                Row {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 14
                    Rectangle { width: 44; height: 44; radius: 12; color: Qt.rgba(1, 1, 1, 0.10) }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        Rectangle { width: 140; height: 16; radius: 4; color: Qt.rgba(1, 1, 1, 0.16) }
                        Rectangle { width: 90; height: 12; radius: 4; color: Qt.rgba(1, 1, 1, 0.08) }
                    }
                }
                Rectangle {
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    width: 80
                    height: 32
                    radius: 16
                    color: Qt.rgba(1, 1, 1, 0.08)
                }
            }
        }
    }
}
