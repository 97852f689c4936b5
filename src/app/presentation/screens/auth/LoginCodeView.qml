import QtQuick
import Kavex

// The device-code method: where to type the code, the code in boxes, its countdown and the
// copy and renew buttons.
Column {
    id: view

    property var loginState
    readonly property bool buttonsSideBySide: width >= 260

    spacing: 20

    Column {
        width: parent.width
        spacing: 6
        PlainText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "CÓDIGO DE VINCULACIÓN"
            color: AppleTvTheme.secondaryText
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 12
            font.weight: Font.DemiBold
            font.letterSpacing: 2
        }
        PlainText {
            objectName: "loginActivationPage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: view.loginState.activationPageLabel
            color: AppleTvTheme.lightBlue
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 17
            font.weight: Font.Bold
            elide: Text.ElideMiddle
        }
    }

    Item {
        width: parent.width
        height: 58

        SkeletonCodeSegments {
            objectName: "loginCodeSkeleton"
            anchors.centerIn: parent
            visible: view.loginState.codeLoading
            scale: Math.min(1, parent.width / Math.max(1, implicitWidth))
        }

        // Scaled down as a whole, never up, to fit the panel.
        Row {
            id: boxes
            objectName: "loginCodeBoxes"
            anchors.centerIn: parent
            visible: !view.loginState.codeLoading
            spacing: 6
            scale: Math.min(1, parent.width / Math.max(1, implicitWidth))

            Repeater {
                model: view.loginState.codeSegments
                Item {
                    width: modelData.isDash ? dash.implicitWidth + 4 : 38
                    height: 54
                    Rectangle {
                        visible: !modelData.isDash
                        anchors.fill: parent
                        radius: 10
                        color: Qt.rgba(1, 1, 1, 0.08)
                        border.width: 1
                        border.color: Qt.rgba(1, 1, 1, 0.16)
                    }
                    PlainText {
                        id: dash
                        anchors.centerIn: parent
                        text: modelData.text
                        color: modelData.isDash ? Qt.rgba(1, 1, 1, 0.5) : "white"
                        font.family: AppleTvTheme.fontFamily
                        font.pixelSize: 22
                        font.weight: Font.Black
                    }
                }
            }
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10
        LoginPulseDot { anchors.verticalCenter: parent.verticalCenter }
        PlainText {
            objectName: "loginCountdown"
            text: "Expira en " + view.loginState.timerText
            color: Qt.rgba(1, 1, 1, 0.8)
            font.family: "monospace"
            font.pixelSize: 14
        }
    }

    Grid {
        width: parent.width
        columns: view.buttonsSideBySide ? 2 : 1
        columnSpacing: 12
        rowSpacing: 10
        readonly property real cellWidth: view.buttonsSideBySide ? (width - columnSpacing) / 2 : width

        LoginPillButton {
            objectName: "loginCopyCodeButton"
            width: parent.cellWidth
            iconName: "copy"
            text: "Copiar Código"
            onClicked: view.loginState.copyActivationCode()
        }
        LoginPillButton {
            objectName: "loginNewCodeButton"
            width: parent.cellWidth
            solid: false
            iconName: "refresh-cw"
            text: "Nuevo Código"
            enabled: !view.loginState.codeLoading
            onClicked: view.loginState.requestNewCode()
        }
    }
}
