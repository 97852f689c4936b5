import QtQuick
import Kavex

// The page's bar: the back button and "Mi Perfil".
Item {
    id: bar

    readonly property alias backButton: back

    signal backClicked()

    implicitHeight: 72

    Row {
        anchors { left: parent.left; leftMargin: 24; verticalCenter: parent.verticalCenter }
        spacing: 14

        RoundGlassButton {
            id: back
            objectName: "accountBackButton"
            anchors.verticalCenter: parent.verticalCenter
            diameter: 40
            iconName: "chevron-left"
            iconSize: 22
            accessibleName: "Volver"
            onClicked: bar.backClicked()
        }
        PlainText {
            objectName: "accountTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: "Mi Perfil"
            color: "white"
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 26
            font.weight: Font.Bold
        }
    }
}
