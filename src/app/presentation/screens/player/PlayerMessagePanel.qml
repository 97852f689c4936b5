import QtQuick
import Kavex

// The panel of the sign-in and error views: a picture on top, a title or message, an optional
// text, and two buttons. Scrolls when the window is too low for it. Tab reaches the buttons.
Rectangle {
    id: panel

    property Component header: null
    property string title
    property string message
    property string primaryText
    property string primaryIcon
    property string secondaryText: "Volver"
    property real maximumWidth: 480

    signal primaryClicked()
    signal secondaryClicked()

    width: Math.min(maximumWidth, parent.width - 32)
    height: Math.min(content.implicitHeight + 56, parent.height * 0.85)
    radius: 28
    color: Qt.rgba(0.08, 0.08, 0.09, 0.86)
    border.width: 0.8
    border.color: Qt.rgba(1, 1, 1, 0.14)

    Flickable {
        anchors.fill: parent
        anchors.margins: 28
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: parent.width
            spacing: 16

            Loader {
                anchors.horizontalCenter: parent.horizontalCenter
                sourceComponent: panel.header
            }
            PlainText {
                width: parent.width
                visible: panel.title.length > 0
                text: panel.title
                color: "white"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 22
                font.weight: Font.Bold
            }
            PlainText {
                objectName: "playerPanelMessage"
                width: parent.width
                text: panel.message
                color: panel.title.length > 0 ? AppleTvTheme.secondaryText : "white"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: panel.title.length > 0 ? 14 : 16
                lineHeight: 1.2
            }
            Item { width: 1; height: 4 }
            Column {
                width: parent.width
                spacing: 10
                LoginPillButton {
                    objectName: "playerPanelPrimary"
                    width: parent.width
                    text: panel.primaryText
                    iconName: panel.primaryIcon
                    focus: true
                    onClicked: panel.primaryClicked()
                }
                LoginPillButton {
                    objectName: "playerPanelSecondary"
                    width: parent.width
                    text: panel.secondaryText
                    solid: false
                    onClicked: panel.secondaryClicked()
                }
            }
        }
    }
}
