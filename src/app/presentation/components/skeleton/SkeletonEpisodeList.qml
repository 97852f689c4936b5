import QtQuick
import Kavex

// Stand-in for the detail page's episode section: the season and quality choosers, the list
// header and `rowCount` episode rows.
AppleTvShimmer {
    id: list

    property int rowCount: 4

    implicitWidth: 600
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: list.width

        Row {
            objectName: "chooserPills"
            height: 44
            spacing: 10
            Repeater {
                model: 3
                Rectangle {
                    width: index === 0 ? 120 : 96
                    height: 44
                    radius: 22
                    color: Qt.rgba(1, 1, 1, index === 0 ? 0.16 : 0.08)
                    border.width: 1
                    border.color: Qt.rgba(1, 1, 1, 0.10)
                }
            }
        }

        Item { width: 1; height: 24 }

        Rectangle {
            objectName: "listHeader"
            width: 180
            height: 22
            radius: 6
            color: Qt.rgba(1, 1, 1, 0.14)
        }

        Item { width: 1; height: 16 }

        Column {
            objectName: "episodeRows"
            width: parent.width
            spacing: 12
            Repeater {
                model: list.rowCount
                Rectangle {
                    width: parent.width
                    height: 64 + 2 * 12
                    radius: 16
                    color: "#16161C"
                    border.width: 1
                    border.color: Qt.rgba(1, 1, 1, 0.10)

                    Row {
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 14
                        Rectangle {
                            width: 110
                            height: 64
                            radius: 10
                            color: Qt.rgba(1, 1, 1, 0.12)
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            Rectangle { width: 160; height: 14; radius: 4; color: Qt.rgba(1, 1, 1, 0.16) }
                            Rectangle { width: 80; height: 11; radius: 4; color: Qt.rgba(1, 1, 1, 0.10) }
                        }
                    }
                }
            }
        }
    }
}
