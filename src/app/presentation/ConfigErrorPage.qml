import QtQuick
import Kavex

// Shown instead of the home screen when the settings cannot be used.
Rectangle {
    id: page

    property string message

    color: AppleTvTheme.page

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 560)
        spacing: 16

        KavexLogo {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 80
        }
        PlainText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "No se puede iniciar KAVEX"
            color: "white"
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: AppleTvTheme.titleLarge.size
            font.weight: Font.DemiBold
        }
        PlainText {
            objectName: "configErrorMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: page.message
            color: AppleTvTheme.secondaryText
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: AppleTvTheme.bodyLarge.size
        }
        PlainText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Revisa el archivo kavex.conf o la variable KAVEX_SERVICE_BASE_URL."
            color: AppleTvTheme.secondaryText
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: AppleTvTheme.bodyMedium.size
        }
    }
}
