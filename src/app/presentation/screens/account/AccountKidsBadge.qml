import QtQuick
import Kavex

// "NIÑOS" beside the name of a kids profile.
Rectangle {
    implicitWidth: label.implicitWidth + 14
    implicitHeight: 20
    radius: height / 2
    color: Qt.rgba(0.392, 0.824, 1, 0.16)
    border.width: 1
    border.color: Qt.rgba(0.392, 0.824, 1, 0.55)

    PlainText {
        id: label
        anchors.centerIn: parent
        text: "NIÑOS"
        color: AppleTvTheme.lightBlue
        font.family: AppleTvTheme.fontFamily
        font.pixelSize: 10
        font.weight: Font.ExtraBold
        font.letterSpacing: 0.8
    }
}
