import QtQuick
import Kavex

// The action toast in the centre of the player ("Pausa", "+10s", "Volumen: 80%").
Rectangle {
    id: toast

    property string text

    visible: text.length > 0
    width: label.implicitWidth + 44
    height: label.implicitHeight + 24
    radius: 16
    color: Qt.rgba(0.08, 0.08, 0.09, 0.82)
    border.width: 0.8
    border.color: Qt.rgba(1, 1, 1, 0.14)

    PlainText {
        id: label
        objectName: "feedbackText"
        anchors.centerIn: parent
        text: toast.text
        color: "white"
        font.family: AppleTvTheme.fontFamily
        font.pixelSize: 18
        font.weight: Font.Bold
    }
}
