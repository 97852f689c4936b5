import QtQuick
import Qt5Compat.GraphicalEffects
import Kavex

// The compact window's tab bar at the bottom: a frosted strip, 60 high, with one equal item
// per tab (icon above label). The selected item is bright on a light rounded fill.
FocusScope {
    id: bar

    property int selectedIndex: 0
    property var tabs: []
    property Item blurSource: null

    signal tabSelected(int index)

    implicitHeight: 60
    activeFocusOnTab: true
    Keys.onLeftPressed: if (selectedIndex > 0) tabSelected(selectedIndex - 1)
    Keys.onRightPressed: if (selectedIndex < tabs.length - 1) tabSelected(selectedIndex + 1)

    // The shadow falls upwards onto the content.
    RectangularGlow {
        anchors.fill: parent
        anchors.topMargin: 2
        glowRadius: 14
        spread: 0
        cornerRadius: glowRadius
        color: Qt.rgba(0, 0, 0, 0.5)
    }

    FrostedGlass {
        anchors.fill: parent
        blurSource: bar.blurSource
        blurRadius: 30
        tint: Qt.rgba(0, 0, 0, 0.78)
        borderWidth: 0
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 0.8
        color: Qt.rgba(1, 1, 1, 0.14)
    }

    Row {
        anchors.fill: parent
        anchors.margins: 6

        Repeater {
            model: bar.tabs

            Item {
                id: tab
                required property var modelData
                required property int index
                readonly property bool selected: index === bar.selectedIndex

                objectName: "bottomTab" + index
                width: parent.width / Math.max(1, bar.tabs.length)
                height: parent.height

                Rectangle {
                    anchors.fill: parent
                    anchors.leftMargin: 4
                    anchors.rightMargin: 4
                    radius: 16
                    color: tab.selected ? Qt.rgba(1, 1, 1, 0.14) : "transparent"
                    border.width: tab.selected ? 1 : 0
                    border.color: Qt.rgba(1, 1, 1, 0.28)
                    Behavior on color { ColorAnimation { duration: 200 } }

                    FocusRing {
                        target: bar
                        applies: tab.selected
                        radius: 16
                    }
                }
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 8
                    spacing: 3
                    StrokeIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: tab.modelData.icon
                        size: 21
                        color: tab.selected ? "white" : AppleTvTheme.secondaryText
                    }
                    PlainText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: tab.modelData.label
                        color: tab.selected ? "white" : AppleTvTheme.secondaryText
                        font.family: AppleTvTheme.fontFamily
                        font.pixelSize: 11
                        font.weight: tab.selected ? Font.Bold : Font.Medium
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        Behavior on color { ColorAnimation { duration: 200 } }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: bar.tabSelected(tab.index)
                }
            }
        }
    }
}
