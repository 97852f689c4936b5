import QtQuick
import Qt5Compat.GraphicalEffects
import Kavex

// The welcome shown for a moment after signing in.
Item {
    id: view

    property string welcomeText

    implicitWidth: 420
    implicitHeight: column.implicitHeight + 80

    RectangularGlow {
        anchors.fill: card
        glowRadius: 24
        spread: 0.05
        cornerRadius: card.radius + glowRadius
        color: Qt.rgba(0.19, 0.82, 0.35, 0.18)
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 28
        color: Qt.rgba(0.08, 0.08, 0.1, 0.85)
        border.width: 1.2
        border.color: Qt.rgba(0.19, 0.82, 0.35, 0.55)
    }

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 14

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 76
            height: 76
            radius: 38
            color: Qt.rgba(0.19, 0.82, 0.35, 0.12)
            border.width: 3
            border.color: "#30D158"
            StrokeIcon {
                anchors.centerIn: parent
                name: "check"
                size: 36
                strokeWidth: 2.5
                color: "#30D158"
            }
        }
        PlainText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Sesión Iniciada"
            color: "white"
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 28
            font.weight: Font.ExtraBold
        }
        PlainText {
            objectName: "loginWelcomeText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.welcomeText
            color: Qt.rgba(1, 1, 1, 0.75)
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 16
        }
    }
}
