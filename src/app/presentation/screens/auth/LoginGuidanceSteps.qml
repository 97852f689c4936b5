import QtQuick
import Kavex

// The three numbered steps of the selected method.
Column {
    id: steps

    property var texts: []
    property int textAlignment: Text.AlignLeft

    spacing: 14

    Repeater {
        model: steps.texts
        Row {
            spacing: 12
            width: steps.width

            Rectangle {
                width: 26
                height: 26
                radius: 13
                color: Qt.rgba(1, 1, 1, 0.08)
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.18)
                PlainText {
                    anchors.centerIn: parent
                    text: index + 1
                    color: "white"
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 12
                    font.weight: Font.Bold
                }
            }
            PlainText {
                width: parent.width - 38
                anchors.verticalCenter: parent.verticalCenter
                text: modelData
                wrapMode: Text.Wrap
                horizontalAlignment: steps.textAlignment
                color: Qt.rgba(1, 1, 1, 0.78)
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 14
                lineHeight: 1.15
            }
        }
    }
}
