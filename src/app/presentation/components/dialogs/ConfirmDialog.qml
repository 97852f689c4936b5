import QtQuick
import Kavex

// A question over the page: a title (with an optional icon before it), what will happen,
// "Cancelar" (also Escape or a click outside) and a red confirming button. The focus starts on
// "Cancelar". Inner parts are named `namePrefix` + "Title", "Text", "Cancel", "Confirm", "Box".
FocusScope {
    id: root

    property bool open: false
    property string title
    property string message
    property string titleIcon
    property string confirmText
    property string confirmIcon
    property string namePrefix: "confirm"

    signal cancel()
    signal confirm()

    visible: opacity > 0
    enabled: open
    opacity: open ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 160 } }

    Keys.onEscapePressed: root.cancel()
    onOpenChanged: if (open) Qt.callLater(() => cancelButton.forceActiveFocus())

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.6)
        MouseArea {
            anchors.fill: parent
            onClicked: root.cancel()
        }
    }

    Rectangle {
        id: box
        objectName: root.namePrefix + "Box"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        height: column.implicitHeight + 48
        radius: 22
        color: "#1C1C22"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.12)
        scale: root.open ? 1 : 0.95
        Behavior on scale { NumberAnimation { duration: 160; easing.type: Easing.OutCubic } }
        MouseArea { anchors.fill: parent }

        Column {
            id: column
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 12
            Row {
                width: parent.width
                spacing: 10
                StrokeIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.titleIcon.length > 0
                    name: root.titleIcon
                    size: 22
                    color: "#FF453A"
                }
                PlainText {
                    objectName: root.namePrefix + "Title"
                    width: parent.width - (root.titleIcon.length > 0 ? 32 : 0)
                    text: root.title
                    color: "white"
                    wrapMode: Text.Wrap
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 19
                    font.weight: Font.Bold
                }
            }
            PlainText {
                objectName: root.namePrefix + "Text"
                width: parent.width
                text: root.message
                color: AppleTvTheme.secondaryText
                wrapMode: Text.Wrap
                lineHeight: 1.2
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 14
            }
            Item { width: 1; height: 6 }
            Row {
                id: buttons
                width: parent.width
                spacing: 12
                readonly property real buttonWidth: (width - spacing) / 2
                PillButton {
                    id: cancelButton
                    objectName: root.namePrefix + "Cancel"
                    width: buttons.buttonWidth
                    height: 46
                    radius: 14
                    kind: "outline"
                    text: "Cancelar"
                    onClicked: root.cancel()
                }
                PillButton {
                    objectName: root.namePrefix + "Confirm"
                    width: buttons.buttonWidth
                    height: 46
                    radius: 14
                    kind: "danger"
                    text: root.confirmText
                    iconName: root.confirmIcon
                    onClicked: root.confirm()
                }
            }
        }
    }
}
