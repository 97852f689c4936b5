import QtQuick
import Kavex

// Stand-in for the account page while it loads: the header (picture, name, e-mail and plan),
// the section tabs and two rows of poster cards, centred in at most 820 pixels.
AppleTvShimmer {
    id: screen

    readonly property real contentWidth: Math.max(0, Math.min(width - 2 * 24, 820))
    readonly property int columns: contentWidth >= 600 ? 4 : 3
    readonly property real cellWidth: (contentWidth - (columns - 1) * 12) / columns

    implicitWidth: 820 + 2 * 24
    implicitHeight: content.implicitHeight + 2 * 24

    Column {
        id: content
        objectName: "profileScreenContent"
        x: (screen.width - width) / 2
        y: 24
        width: screen.contentWidth

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 90
            height: 90
            radius: 45
            color: "#1E1E26"
        }
        Item { width: 1; height: 16 }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 180
            height: 24
            radius: 6
            color: Qt.rgba(1, 1, 1, 0.18)
        }
        Item { width: 1; height: 10 }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 140
                height: 14
                radius: 4
                color: Qt.rgba(1, 1, 1, 0.10)
            }
            Rectangle { width: 70; height: 20; radius: 10; color: Qt.rgba(1, 1, 1, 0.12) }
        }
        Item { width: 1; height: 36 }
        Rectangle {
            objectName: "sectionTabs"
            width: parent.width
            height: 46
            radius: 24
            color: "#16161C"
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.10)

            Rectangle {
                x: 4
                y: 4
                width: (parent.width - 8) / 4
                height: parent.height - 8
                radius: 20
                color: Qt.rgba(1, 1, 1, 0.18)
            }
        }
        Item { width: 1; height: 32 }
        Grid {
            objectName: "profileScreenCards"
            columns: screen.columns
            rowSpacing: 16
            columnSpacing: 12
            Repeater {
                model: 2 * screen.columns
                SkeletonCard {
                    width: screen.cellWidth
                    height: width * 1.5
                    radius: 14
                }
            }
        }
    }
}
