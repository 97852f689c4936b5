import QtQuick
import Qt5Compat.GraphicalEffects
import Kavex

// The row of equal section buttons that switches the page's lists. The selected one is filled
// blue; the change glides over 200 ms. Each button is a Tab stop; Left and Right move to the
// neighbouring section and select it.
Item {
    id: bar
    objectName: "accountSectionTabs"

    // {number, label, icon, count} per button, in order.
    property var tabs: []
    property int selectedTab: 0

    signal tabSelected(int number)

    implicitHeight: 52

    function _focusButton(index) {
        const button = buttons.itemAt(index)
        if (!button)
            return
        bar.tabSelected(button.number)
        button.forceActiveFocus()
    }

    FrostedGlass {
        anchors.fill: parent
        radius: height / 2
        tint: Qt.rgba(1, 1, 1, 0.06)
        borderColor: Qt.rgba(1, 1, 1, 0.12)
    }

    Row {
        id: row
        anchors.fill: parent
        anchors.margins: 4

        Repeater {
            id: buttons
            // A count, not the list itself: the buttons (and the focus on one) survive a change
            // of the numbers in their labels.
            model: bar.tabs.length

            FocusScope {
                id: button
                required property int index
                readonly property var tab: bar.tabs[index] || ({ number: index, label: "", icon: "", count: 0 })
                readonly property int number: tab.number
                readonly property bool selected: number === bar.selectedTab
                readonly property string text: tab.label + " (" + tab.count + ")"

                objectName: "accountTab" + number
                width: row.width / Math.max(1, buttons.count)
                height: row.height
                activeFocusOnTab: true
                Accessible.role: Accessible.PageTab
                Accessible.name: text

                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                        event.accepted = true
                        bar.tabSelected(button.number)
                    } else if (event.key === Qt.Key_Left && button.index > 0) {
                        event.accepted = true
                        bar._focusButton(button.index - 1)
                    } else if (event.key === Qt.Key_Right && button.index < buttons.count - 1) {
                        event.accepted = true
                        bar._focusButton(button.index + 1)
                    }
                }

                RectangularGlow {
                    anchors.fill: fill
                    glowRadius: 10
                    spread: 0.1
                    cornerRadius: fill.radius + glowRadius
                    color: Qt.rgba(0, 0.478, 1, 0.45)
                    opacity: button.selected ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
                }
                Rectangle {
                    id: fill
                    anchors.fill: parent
                    radius: height / 2
                    antialiasing: true
                    color: button.selected ? AppleTvTheme.accent
                           : pointer.containsMouse ? Qt.rgba(1, 1, 1, 0.07) : Qt.rgba(0, 0.478, 1, 0)
                    Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.OutCubic } }
                }
                Row {
                    id: content
                    anchors.centerIn: parent
                    spacing: 6
                    StrokeIcon {
                        id: icon
                        anchors.verticalCenter: parent.verticalCenter
                        name: button.tab.icon
                        size: 16
                        color: label.color
                    }
                    PlainText {
                        id: label
                        objectName: "accountTabLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, Math.max(0, button.width - 20 - icon.width - content.spacing))
                        text: button.text
                        color: button.selected ? "white" : AppleTvTheme.secondaryText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: AppleTvTheme.fontFamily
                        font.pixelSize: 14
                        font.weight: button.selected ? Font.Bold : Font.Medium
                        Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.OutCubic } }
                    }
                }
                MouseArea {
                    id: pointer
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: bar.tabSelected(button.number)
                }
                FocusRing {
                    radius: button.height / 2
                }
            }
        }
    }
}
