import QtQuick
import Kavex

// The QR method: the code drawn here from the sign-in link (or the bot's link when there is no
// session), a waiting line and the copy button.
Column {
    id: view

    property var loginState

    spacing: 22

    Rectangle {
        objectName: "loginQrTile"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 220
        height: 220
        radius: 22
        color: "white"

        QrCode {
            objectName: "loginQrCode"
            anchors.fill: parent
            anchors.margins: 14
            visible: !view.loginState.qrLoading
            text: view.loginState.qrData
        }

        AppleTvShimmer {
            anchors.fill: parent
            anchors.margins: 14
            visible: view.loginState.qrLoading
            period: 1400
            baseColor: "#E4E4E8"
            highlightColor: "#F6F6F8"
            Rectangle {
                width: 192
                height: 192
                radius: 12
                color: "#E4E4E8"
            }
            StrokeIcon {
                x: (192 - size) / 2
                y: (192 - size) / 2
                name: "qr-code"
                size: 72
                color: "#9A9AA0"
            }
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10
        LoginPulseDot { anchors.verticalCenter: parent.verticalCenter }
        PlainText {
            text: "Esperando confirmación en Telegram..."
            color: Qt.rgba(1, 1, 1, 0.8)
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 14
        }
    }

    LoginPillButton {
        objectName: "loginCopyLinkButton"
        width: parent.width
        solid: false
        iconName: "copy"
        text: "Copiar enlace de inicio"
        onClicked: view.loginState.copyQrLink()
    }
}
