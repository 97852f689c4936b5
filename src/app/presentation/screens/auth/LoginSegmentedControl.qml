import QtQuick
import Kavex

// The method switch: three equal segments on a translucent bar; the selected one is a white
// pill that slides to it (200 ms). Left and right arrows move the choice while it has focus.
FocusScope {
    id: control

    property int currentIndex: 0
    readonly property var segments: [
        { label: "Código QR", icon: "qr-code" },
        { label: "Código TV", icon: "tv" },
        { label: "Token Directo", icon: "key" }
    ]

    signal selected(int index)

    implicitHeight: 48
    activeFocusOnTab: true
    Accessible.role: Accessible.PageTabList
    Keys.onLeftPressed: if (currentIndex > 0) selected(currentIndex - 1)
    Keys.onRightPressed: if (currentIndex < 2) selected(currentIndex + 1)

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Qt.rgba(1, 1, 1, 0.08)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.12)
    }

    Rectangle {
        id: pill
        y: 4
        height: parent.height - 8
        width: (control.width - 8) / 3
        x: 4 + control.currentIndex * width
        radius: 11
        color: "white"
        Behavior on x { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

        FocusRing {
            target: control
            radius: pill.radius
            gap: 2
            thickness: 2
        }
    }

    Row {
        x: 4
        y: 4
        Repeater {
            model: control.segments
            Item {
                id: segment
                objectName: "loginSegment" + index
                width: (control.width - 8) / 3
                height: control.height - 8
                readonly property bool isSelected: index === control.currentIndex
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.label

                Row {
                    id: segmentRow
                    anchors.centerIn: parent
                    spacing: 6
                    StrokeIcon {
                        id: segmentIcon
                        anchors.verticalCenter: parent.verticalCenter
                        name: modelData.icon
                        size: 16
                        color: isSelected ? "black" : AppleTvTheme.secondaryText
                    }
                    PlainText {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth,
                                        segment.width - 12 - segmentIcon.width - segmentRow.spacing)
                        text: modelData.label
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: AppleTvTheme.fontFamily
                        font.pixelSize: 13
                        font.weight: isSelected ? Font.Bold : Font.Medium
                        color: isSelected ? "black" : AppleTvTheme.secondaryText
                        Behavior on color { ColorAnimation { duration: 200 } }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: control.selected(index)
                }
            }
        }
    }
}
