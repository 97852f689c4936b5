import QtQuick
import QtQuick.Controls.Basic
import Kavex

// A frosted drop-down of the title page (seasons, qualities). `entries` holds {label, badge,
// icon} per choice, in order; `currentIndex` is the chosen one. Picking another entry emits
// `picked(index)`; the owner decides what changes. Keyboard: Enter/Space or Down opens it, the
// list then takes the arrows, Enter picks and Escape closes.
FocusScope {
    id: dropDown

    property var entries: []
    property int currentIndex: 0
    property Item blurSource: null
    property string accessibleName

    readonly property bool menuOpen: menu.visible

    signal picked(int index)

    readonly property var currentEntry: entries.length > 0
                                        ? entries[Math.max(0, Math.min(currentIndex, entries.length - 1))]
                                        : null

    implicitWidth: Math.min(320, current.implicitWidth + 64)
    implicitHeight: 40
    activeFocusOnTab: true

    Accessible.role: Accessible.ComboBox
    Accessible.name: accessibleName
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                || event.key === Qt.Key_Space || event.key === Qt.Key_Down) {
            event.accepted = true
            menu.open()
        }
    }

    FrostedGlass {
        anchors.fill: parent
        blurSource: dropDown.blurSource
        radius: height / 2
        tint: Qt.rgba(1, 1, 1, mouse.containsMouse || menu.visible ? 0.18 : 0.1)
        borderColor: Qt.rgba(1, 1, 1, 0.25)
        borderWidth: 0.8
    }

    FocusRing {
        target: dropDown
        radius: dropDown.height / 2
    }

    PlainText {
        id: current
        anchors { left: parent.left; leftMargin: 18; right: arrow.left; rightMargin: 8 }
        anchors.verticalCenter: parent.verticalCenter
        text: dropDown.currentEntry ? dropDown.currentEntry.label : ""
        elide: Text.ElideRight
        color: "white"
        font.family: AppleTvTheme.fontFamily
        font.pixelSize: 15
        font.weight: Font.DemiBold
    }
    StrokeIcon {
        id: arrow
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        name: "chevron-down"
        size: 16
        color: AppleTvTheme.secondaryText
        rotation: menu.visible ? 180 : 0
        Behavior on rotation { NumberAnimation { duration: 150 } }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: menu.visible ? menu.close() : menu.open()
    }

    Popup {
        id: menu
        objectName: "dropDownMenu"
        y: dropDown.height + 6
        // Opens upwards when the window has no room below.
        onAboutToShow: {
            const bottom = dropDown.mapToItem(null, 0, dropDown.height).y
            const room = dropDown.Window.height - bottom - 12
            menu.y = room < menu.height + 6 ? -menu.height - 6 : dropDown.height + 6
        }
        width: Math.max(dropDown.width, 220)
        height: Math.min(list.contentHeight + 12, 320)
        padding: 6
        focus: true
        onOpened: {
            list.currentIndex = dropDown.currentIndex
            list.forceActiveFocus()
        }
        onClosed: dropDown.forceActiveFocus()

        enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120 } }
        exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 } }

        background: Rectangle {
            radius: 14
            color: Qt.rgba(0.11, 0.11, 0.13, 0.97)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.14)
        }

        contentItem: ListView {
            id: list
            clip: true
            model: dropDown.entries
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: true
            highlightMoveDuration: 0
            Keys.onReturnPressed: choose(currentIndex)
            Keys.onEnterPressed: choose(currentIndex)
            Keys.onSpacePressed: choose(currentIndex)

            function choose(index) {
                menu.close()
                if (index !== dropDown.currentIndex)
                    dropDown.picked(index)
            }

            delegate: Item {
                id: entry
                required property var modelData
                required property int index
                readonly property bool selected: index === dropDown.currentIndex
                width: ListView.view.width
                height: 42

                Rectangle {
                    anchors.fill: parent
                    radius: 9
                    color: entryMouse.containsMouse || entry.ListView.isCurrentItem
                           ? Qt.rgba(1, 1, 1, 0.1) : "transparent"
                }
                StrokeIcon {
                    id: entryIcon
                    anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
                    name: entry.modelData.icon
                    size: 17
                    color: entry.selected ? AppleTvTheme.lightBlue : AppleTvTheme.secondaryText
                }
                PlainText {
                    anchors { left: entryIcon.right; leftMargin: 10; right: badge.left; rightMargin: 8 }
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.modelData.label
                    elide: Text.ElideRight
                    color: entry.selected ? AppleTvTheme.lightBlue : "white"
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 15
                    font.weight: entry.selected ? Font.Bold : Font.Normal
                }
                Rectangle {
                    id: badge
                    anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                    visible: entry.modelData.badge.length > 0
                    width: visible ? badgeText.implicitWidth + 12 : 0
                    height: 20
                    radius: 10
                    color: Qt.rgba(1, 1, 1, 0.1)
                    PlainText {
                        id: badgeText
                        anchors.centerIn: parent
                        text: entry.modelData.badge
                        color: AppleTvTheme.secondaryText
                        font.family: AppleTvTheme.fontFamily
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                    }
                }
                MouseArea {
                    id: entryMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: list.choose(entry.index)
                }
            }
        }
    }
}
