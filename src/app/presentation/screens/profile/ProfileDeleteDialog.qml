import QtQuick
import Kavex

// The delete confirmation above the edit sheet: the title naming the profile, what goes with
// it, "Cancelar" (or Escape) and the red "Eliminar".
FocusScope {
    id: root
    objectName: "profileDeleteDialog"

    property bool open: false
    property string title
    property string message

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
        objectName: "profileDeleteBox"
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
            PlainText {
                objectName: "profileDeleteTitle"
                width: parent.width
                text: root.title
                color: "white"
                wrapMode: Text.Wrap
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 19
                font.weight: Font.Bold
            }
            PlainText {
                objectName: "profileDeleteText"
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
                ProfilePillButton {
                    id: cancelButton
                    objectName: "profileDeleteCancel"
                    width: buttons.buttonWidth
                    height: 46
                    radius: 14
                    kind: "outline"
                    text: "Cancelar"
                    onClicked: root.cancel()
                }
                ProfilePillButton {
                    objectName: "profileDeleteConfirm"
                    width: buttons.buttonWidth
                    height: 46
                    radius: 14
                    kind: "danger"
                    text: "Eliminar"
                    onClicked: root.confirm()
                }
            }
        }
    }
}
