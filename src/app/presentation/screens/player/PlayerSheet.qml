import QtQuick
import QtQuick.Controls.Basic
import Kavex

// The frame of the player's bottom sheets: a dimmed backdrop over the whole player and a glass
// panel rising from the bottom with an icon, a title, a subtitle and a round close button. What
// the sheet declares goes into a scrolling area under the header; give it `width: parent.width`.
// Fill the player with it. Escape, the close button and a click on the backdrop ask to close
// (`closeRequested`); the owner sets `open`.
//
// Keyboard: while open the sheet holds the focus, and no key reaches the player beneath except
// Tab and Backtab, which walk the sheet's entries and its close button (the player disables its
// controls meanwhile). `opened` comes once the sheet has the focus, so a sheet can move it to its
// chosen entry. Closing gives the focus back to the item that held it when the sheet opened
// (`returnFocusTarget`), unless something outside the sheet has taken it since.
FocusScope {
    id: sheet

    property bool open: false
    property string iconName
    property string title
    property string subtitle
    property real maxPanelWidth: 720
    property real maxHeightShare: 0.72
    default property alias content: body.data

    // Width the content is laid out in, for sheets that change their layout with it.
    readonly property real contentWidth: body.width

    signal closeRequested()
    signal opened()

    // Kept as a typed property so that it turns null if that item goes away while the sheet is open.
    property Item _returnFocusTo: null
    readonly property Item returnFocusTarget: _returnFocusTo
    readonly property real _edge: 12
    readonly property real _padding: 24

    // Brings an item of the content into view, as keyboard focus moves through a long list.
    function ensureVisible(item) {
        if (!item || flick.contentHeight <= flick.height)
            return
        const top = item.mapToItem(flick.contentItem, 0, 0).y
        const margin = 12
        let y = flick.contentY
        if (top - margin < y)
            y = top - margin
        else if (top + item.height + margin > y + flick.height)
            y = top + item.height + margin - flick.height
        flick.contentY = Math.max(0, Math.min(y, flick.contentHeight - flick.height))
    }

    function _contains(item) {
        for (let it = item; it; it = it.parent) {
            if (it === sheet)
                return true
        }
        return false
    }

    // True unless something outside the sheet took the keyboard meanwhile. Disabling the sheet
    // on closing may already have pushed the focus up to a scope above it.
    function _stillHasFocus() {
        const holder = sheet.Window.activeFocusItem
        if (!holder || sheet._contains(holder))
            return true
        for (let it = sheet.parent; it; it = it.parent) {
            if (it === holder)
                return true
        }
        return false
    }

    function _giveFocusBack() {
        const target = sheet._returnFocusTo
        sheet._returnFocusTo = null
        if (target && !sheet.open && sheet._stillHasFocus())
            target.forceActiveFocus()
    }

    function _takeFocus() {
        if (!sheet.open)
            return
        sheet.forceActiveFocus()
        sheet.opened()
    }

    visible: open || opacity > 0
    enabled: open
    opacity: open ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }

    onOpenChanged: {
        if (open) {
            const holder = sheet.Window.activeFocusItem
            sheet._returnFocusTo = holder && !sheet._contains(holder) ? holder : null
            flick.contentY = 0
            // Once the sheet is shown: a hidden item cannot take the keyboard.
            Qt.callLater(sheet._takeFocus)
        } else {
            const target = sheet._returnFocusTo
            if (target && sheet._stillHasFocus()) {
                target.forceActiveFocus()
                // A control the player disabled under the sheet takes the keyboard once it is
                // enabled again, which follows the same change.
                if (!target.activeFocus)
                    Qt.callLater(sheet._giveFocusBack)
                else
                    sheet._returnFocusTo = null
            } else {
                sheet.focus = false
                sheet._returnFocusTo = null
            }
        }
    }
    Component.onCompleted: if (open) Qt.callLater(sheet._takeFocus)

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab)
            return
        event.accepted = true
        if (event.key === Qt.Key_Escape && !event.isAutoRepeat)
            sheet.closeRequested()
    }

    Rectangle {
        objectName: "sheetBackdrop"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.55)
        MouseArea {
            anchors.fill: parent
            // Hovering the backdrop must not wake the player's controls beneath.
            hoverEnabled: true
            onClicked: sheet.closeRequested()
        }
    }

    Rectangle {
        id: panel
        objectName: "sheetPanel"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: sheet._edge
        width: Math.min(sheet.width - 2 * sheet._edge, sheet.maxPanelWidth)
        height: Math.max(header.y + header.height + 40,
                         Math.min(sheet.height * sheet.maxHeightShare,
                                  flick.y + flick.contentHeight))
        radius: 24
        color: Qt.rgba(0.09, 0.09, 0.1, 0.94)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.12)
        antialiasing: true
        transform: Translate {
            y: sheet.open ? 0 : 48
            Behavior on y { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
        }

        // Clicks on the panel stay on it rather than closing the sheet through the backdrop.
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
        }

        Item {
            id: header
            x: sheet._padding
            y: 20
            width: panel.width - 2 * sheet._padding
            height: Math.max(44, heading.implicitHeight)

            Rectangle {
                id: badge
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                radius: 14
                color: Qt.rgba(1, 1, 1, 0.1)
                border.width: 0.8
                border.color: Qt.rgba(1, 1, 1, 0.16)
                StrokeIcon {
                    anchors.centerIn: parent
                    name: sheet.iconName
                    size: 22
                    color: "white"
                }
            }

            Column {
                id: heading
                anchors.left: badge.right
                anchors.leftMargin: 14
                anchors.right: closeButton.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3
                PlainText {
                    objectName: "sheetTitle"
                    width: parent.width
                    text: sheet.title
                    color: "white"
                    elide: Text.ElideRight
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 19
                    font.weight: Font.Bold
                }
                PlainText {
                    objectName: "sheetSubtitle"
                    width: parent.width
                    visible: text.length > 0
                    text: sheet.subtitle
                    color: AppleTvTheme.secondaryText
                    wrapMode: Text.Wrap
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 13
                }
            }

            Rectangle {
                id: closeButton
                objectName: "sheetCloseButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 36
                height: 36
                radius: width / 2
                color: Qt.rgba(1, 1, 1, closeMouse.containsMouse ? 0.2 : 0.1)
                border.width: 0.8
                border.color: Qt.rgba(1, 1, 1, 0.22)
                antialiasing: true
                scale: closeMouse.pressed ? 0.92 : 1
                Behavior on scale { NumberAnimation { duration: 80; easing.type: Easing.OutCubic } }
                Accessible.role: Accessible.Button
                Accessible.name: "Cerrar"
                activeFocusOnTab: true
                // The sheet's own Keys take every key but Tab; Enter and Space here close it.
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                        event.accepted = true
                        if (!event.isAutoRepeat)
                            sheet.closeRequested()
                    }
                }

                StrokeIcon {
                    anchors.centerIn: parent
                    name: "x"
                    size: 18
                    color: Qt.rgba(1, 1, 1, closeMouse.containsMouse ? 1 : 0.8)
                }
                MouseArea {
                    id: closeMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: sheet.closeRequested()
                }
                PlainToolTip {
                    visible: closeMouse.containsMouse
                    delay: 500
                    text: "Cerrar"
                }
                FocusRing {
                    radius: closeButton.radius
                }
            }
        }

        Rectangle {
            x: sheet._padding
            y: header.y + header.height + 15
            width: header.width
            height: 1
            color: Qt.rgba(1, 1, 1, 0.08)
        }

        Flickable {
            id: flick
            objectName: "sheetFlickable"
            y: header.y + header.height + 16
            width: panel.width
            height: panel.height - y
            clip: true
            contentWidth: width
            contentHeight: body.y + body.height + sheet._padding
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}

            Item {
                id: body
                x: sheet._padding
                y: 16
                width: flick.width - 2 * sheet._padding
                height: childrenRect.height
            }
        }
    }
}
