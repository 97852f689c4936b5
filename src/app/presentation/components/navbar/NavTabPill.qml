import QtQuick
import Qt5Compat.GraphicalEffects
import Kavex

// The wide bar's tab switcher: a frosted pill with one item per tab (icon and label). The
// selected item is bright on a light fill; changes glide over 220 ms. When the pill has less
// room than it needs it scrolls sideways. Left and Right move between tabs while it has focus.
FocusScope {
    id: pill

    // {label, icon} per tab.
    property var tabs: []
    property int selectedIndex: 0
    property Item blurSource: null
    // A grab of the bar that the bar's panes share (see FrostedGlass).
    property ShaderEffectSource sharedGrab: null
    property real maximumWidth: 10000

    signal tabSelected(int index)

    implicitHeight: 44
    implicitWidth: Math.min(maximumWidth, items.implicitWidth + 8)
    activeFocusOnTab: true

    Keys.onLeftPressed: if (selectedIndex > 0) tabSelected(selectedIndex - 1)
    Keys.onRightPressed: if (selectedIndex < tabs.length - 1) tabSelected(selectedIndex + 1)

    FrostedGlass {
        anchors.fill: parent
        blurSource: pill.blurSource
        sharedGrab: pill.sharedGrab
        blurRadius: 20
        radius: 22
        tint: Qt.rgba(0, 0, 0, 0.45)
        borderColor: Qt.rgba(1, 1, 1, 0.18)
    }

    Flickable {
        id: strip
        anchors.fill: parent
        anchors.margins: 4
        contentWidth: items.implicitWidth
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width
        clip: true

        Row {
            id: items
            height: strip.height

            Repeater {
                model: pill.tabs

                Item {
                    id: tab
                    required property var modelData
                    required property int index
                    readonly property bool selected: index === pill.selectedIndex

                    objectName: "navTab" + index
                    width: content.implicitWidth + 28
                    height: items.height

                    RectangularGlow {
                        anchors.fill: fill
                        glowRadius: 8
                        spread: 0
                        cornerRadius: fill.radius + glowRadius
                        color: Qt.rgba(0, 0, 0, 0.35)
                        opacity: tab.selected ? 1 : 0
                        Behavior on opacity { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
                    }
                    Rectangle {
                        id: fill
                        anchors.fill: parent
                        radius: height / 2
                        color: tab.selected ? Qt.rgba(1, 1, 1, 0.22)
                                            : pointer.containsMouse ? Qt.rgba(1, 1, 1, 0.07) : "transparent"
                        border.width: tab.selected ? 1 : 0
                        border.color: Qt.rgba(1, 1, 1, 0.35)
                        Behavior on color { ColorAnimation { duration: 220; easing.type: Easing.OutCubic } }
                    }
                    Row {
                        id: content
                        anchors.centerIn: parent
                        spacing: 7
                        StrokeIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: tab.modelData.icon
                            size: 16
                            color: tab.selected ? "white" : AppleTvTheme.secondaryText
                        }
                        PlainText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: tab.modelData.label
                            color: tab.selected ? "white" : AppleTvTheme.secondaryText
                            font.family: AppleTvTheme.fontFamily
                            font.pixelSize: 13
                            font.letterSpacing: -0.2
                            font.weight: tab.selected ? Font.Bold : Font.Medium
                            Behavior on color { ColorAnimation { duration: 220; easing.type: Easing.OutCubic } }
                        }
                    }
                    MouseArea {
                        id: pointer
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: pill.tabSelected(tab.index)
                    }
                }
            }
        }
    }

    FocusRing {
        radius: 22
    }
}
