import QtQuick
import Kavex

// Where to get an account.
Row {
    spacing: 8

    StrokeIcon {
        anchors.verticalCenter: parent.verticalCenter
        name: "info"
        size: 16
        color: AppleTvTheme.secondaryText
    }
    PlainText {
        anchors.verticalCenter: parent.verticalCenter
        text: "¿Necesitas una cuenta? Créala en @kavex_bot"
        color: AppleTvTheme.secondaryText
        font.family: AppleTvTheme.fontFamily
        font.pixelSize: 13
    }
}
