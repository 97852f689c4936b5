import QtQuick
import Kavex

// The account page's empty-state card: a faint icon, a title, a message and, when given, an
// action under them (`action` holds a component).
Rectangle {
    id: card

    property string title
    property string message
    property string iconName
    property Component action: null

    implicitHeight: column.implicitHeight + 2 * 36
    radius: 22
    color: Qt.rgba(1, 1, 1, 0.04)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.08)

    Column {
        id: column
        x: 28
        y: 36
        width: card.width - 56
        spacing: 10

        StrokeIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: card.iconName
            size: 48
            strokeWidth: 1.5
            color: Qt.rgba(1, 1, 1, 0.3)
        }
        Item { width: 1; height: 4 }
        PlainText {
            objectName: "emptyStateTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: card.title
            color: "white"
            wrapMode: Text.Wrap
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 17
            font.weight: Font.Bold
        }
        PlainText {
            objectName: "emptyStateMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: card.message
            color: AppleTvTheme.secondaryText
            wrapMode: Text.Wrap
            lineHeight: 1.2
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 13
        }
        Item { width: 1; height: 8; visible: card.action !== null }
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            active: card.action !== null
            visible: active
            sourceComponent: card.action
        }
    }
}
