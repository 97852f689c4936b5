import QtQuick
import Kavex

// "Reanudando desde 12:05": a small box under the top of the player.
Rectangle {
    id: toast

    property string text

    visible: text.length > 0
    width: row.implicitWidth + 28
    height: 36
    radius: 12
    color: Qt.rgba(0.08, 0.08, 0.09, 0.82)
    border.width: 0.8
    border.color: Qt.rgba(1, 1, 1, 0.14)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        StrokeIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "hourglass"
            size: 16
            color: AppleTvTheme.lightBlue
        }
        PlainText {
            objectName: "resumeText"
            anchors.verticalCenter: parent.verticalCenter
            text: toast.text
            color: "white"
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 13
        }
    }
}
