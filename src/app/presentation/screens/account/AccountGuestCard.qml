import QtQuick
import Kavex

// What a guest sees at the top of the page: the invitation to sign in.
Item {
    id: card
    objectName: "accountGuestCard"

    signal loginClicked()

    implicitHeight: column.implicitHeight + 2 * 32

    FrostedGlass {
        anchors.fill: parent
        radius: 24
        tint: Qt.rgba(1, 1, 1, 0.06)
        borderColor: Qt.rgba(1, 1, 1, 0.12)
    }

    Column {
        id: column
        x: 32
        y: 32
        width: card.width - 64
        spacing: 14

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 76
            height: 76
            radius: 38
            color: Qt.rgba(0, 0.478, 1, 0.14)
            border.width: 1
            border.color: Qt.rgba(0, 0.478, 1, 0.45)

            KavexLogo {
                anchors.centerIn: parent
                size: 44
                showWordmark: false
            }
        }
        PlainText {
            objectName: "accountGuestTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Tu cuenta KAVEX"
            color: "white"
            wrapMode: Text.Wrap
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 26
            font.weight: Font.Bold
        }
        PlainText {
            objectName: "accountGuestMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Inicia sesión con tu token o Telegram para sincronizar tus dispositivos y disfrutar sin límites."
            color: AppleTvTheme.secondaryText
            wrapMode: Text.Wrap
            lineHeight: 1.2
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 15
        }
        Item { width: 1; height: 6 }
        PillButton {
            objectName: "accountLoginButton"
            width: parent.width
            height: 48
            kind: "solid"
            iconName: "scan-line"
            text: "Iniciar Sesión"
            onClicked: card.loginClicked()
        }
    }
}
