import QtQuick
import Kavex

// "NIÑOS": the small badge that tells a kids profile is active.
Rectangle {
    implicitWidth: row.implicitWidth + 16
    implicitHeight: 24
    radius: height / 2
    color: Qt.rgba(0, 0, 0, 0.45)
    border.width: 1
    border.color: Qt.rgba(0.392, 0.824, 1, 0.5)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5

        StrokeIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "sparkles"
            size: 12
            color: AppleTvTheme.lightBlue
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            text: "NIÑOS"
            color: AppleTvTheme.lightBlue
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 11
            font.weight: Font.ExtraBold
            font.letterSpacing: 0.8
        }
    }
}
