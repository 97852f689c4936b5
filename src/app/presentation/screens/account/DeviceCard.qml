import QtQuick
import Kavex

// One device signed in to the account (a `UserDevice`). This device is tinted green and marked
// "En uso"; any other offers "Cerrar Sesión", which asks first (`revokeRequested`).
Rectangle {
    id: card

    property var device
    readonly property bool isCurrent: device ? device.isCurrent : false
    readonly property color ink: isCurrent ? "#34C759" : AppleTvTheme.lightBlue
    readonly property Item revokeButton: revoke.item

    signal revokeRequested()

    implicitHeight: Math.max(circle.height, texts.implicitHeight, side.height) + 2 * 16
    radius: 18
    color: isCurrent ? Qt.rgba(0.204, 0.78, 0.349, 0.1) : Qt.rgba(1, 1, 1, 0.05)
    border.width: 1
    border.color: isCurrent ? Qt.rgba(0.204, 0.78, 0.349, 0.45) : Qt.rgba(1, 1, 1, 0.08)

    Rectangle {
        id: circle
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        width: 46
        height: 46
        radius: width / 2
        color: card.isCurrent ? Qt.rgba(0.204, 0.78, 0.349, 0.16) : Qt.rgba(0.39, 0.82, 1, 0.12)
        StrokeIcon {
            anchors.centerIn: parent
            name: card.device ? card.device.typeIcon : ""
            size: 22
            color: card.ink
        }
    }

    Column {
        id: texts
        anchors {
            left: circle.right; leftMargin: 14
            right: side.left; rightMargin: 14
            verticalCenter: parent.verticalCenter
        }
        spacing: 4

        Row {
            width: parent.width
            spacing: 8
            PlainText {
                objectName: "deviceCardName"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width - (tag.visible ? tag.width + parent.spacing : 0))
                text: card.device ? card.device.deviceName : ""
                color: "white"
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 16
                font.weight: Font.Bold
            }
            Rectangle {
                id: tag
                objectName: "deviceCurrentTag"
                anchors.verticalCenter: parent.verticalCenter
                visible: card.isCurrent
                width: tagRow.implicitWidth + 16
                height: 22
                radius: height / 2
                color: Qt.rgba(0.204, 0.78, 0.349, 0.16)
                Row {
                    id: tagRow
                    anchors.centerIn: parent
                    spacing: 5
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 6
                        height: 6
                        radius: 3
                        color: "#34C759"
                    }
                    PlainText {
                        text: "Este dispositivo"
                        color: "#34C759"
                        font.family: AppleTvTheme.fontFamily
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
        PlainText {
            objectName: "deviceCardDetail"
            width: parent.width
            text: card.device ? card.device.typeLabel + " • " + card.device.formattedLastActive : ""
            color: AppleTvTheme.secondaryText
            elide: Text.ElideRight
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 13
        }
    }

    Item {
        id: side
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        width: card.isCurrent ? inUse.width : revoke.width
        height: card.isCurrent ? inUse.height : revoke.height

        Rectangle {
            id: inUse
            objectName: "deviceInUseChip"
            visible: card.isCurrent
            width: inUseRow.implicitWidth + 24
            height: 32
            radius: height / 2
            color: Qt.rgba(0.204, 0.78, 0.349, 0.16)
            border.width: 1
            border.color: Qt.rgba(0.204, 0.78, 0.349, 0.4)
            Row {
                id: inUseRow
                anchors.centerIn: parent
                spacing: 6
                StrokeIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "check"
                    size: 15
                    color: "#34C759"
                }
                PlainText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "En uso"
                    color: "#34C759"
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 13
                    font.weight: Font.Bold
                }
            }
        }

        // Only other devices get one: this device signs out from the page's own button.
        Loader {
            id: revoke
            active: !card.isCurrent
            visible: active
            sourceComponent: PillButton {
                objectName: "revokeDeviceButton"
                height: 38
                radius: 12
                fontSize: 13
                kind: "dangerOutline"
                text: "Cerrar Sesión"
                iconName: "log-out"
                onClicked: card.revokeRequested()
            }
        }
    }
}
