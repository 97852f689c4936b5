import QtQuick
import Qt5Compat.GraphicalEffects
import Kavex

// At the top of the home tab while a kids profile is active: what the filter does and
// "Cambiar", which opens the profile picker.
Item {
    id: banner

    signal change()

    function takeFocus() {
        changeButton.forceActiveFocus(Qt.TabFocusReason)
        return true
    }

    implicitHeight: card.height

    RectangularGlow {
        anchors.fill: card
        glowRadius: 14
        spread: 0
        cornerRadius: card.radius + glowRadius
        color: Qt.rgba(0.392, 0.824, 1, 0.3)
    }

    Rectangle {
        id: card
        width: parent.width
        height: Math.max(72, texts.implicitHeight + 28)
        radius: 18
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.rgba(0x38 / 255, 0x13 / 255, 0xC2 / 255, 0.85) }
            GradientStop { position: 1; color: Qt.rgba(0x10 / 255, 0xE7 / 255, 1, 0.85) }
        }

        StrokeIcon {
            id: icon
            anchors { left: parent.left; leftMargin: 18; verticalCenter: parent.verticalCenter }
            name: "sparkles"
            size: 26
        }
        Column {
            id: texts
            anchors {
                left: icon.right; leftMargin: 14
                right: changeButton.left; rightMargin: 14
                verticalCenter: parent.verticalCenter
            }
            spacing: 3
            PlainText {
                width: parent.width
                text: "Modo Niños Activo"
                color: "white"
                elide: Text.ElideRight
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 16
                font.weight: Font.Bold
            }
            PlainText {
                width: parent.width
                text: "Filtro seguro: visualizando únicamente contenido infantil, animación y anime."
                color: Qt.rgba(1, 1, 1, 0.88)
                wrapMode: Text.Wrap
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 13
            }
        }
        Rectangle {
            id: changeButton
            objectName: "homeKidsChangeButton"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            width: changeText.implicitWidth + 26
            height: 32
            radius: 16
            color: pointer.containsMouse ? Qt.rgba(1, 1, 1, 0.85) : "white"
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: "Cambiar"
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                    event.accepted = true
                    if (!event.isAutoRepeat)
                        banner.change()
                }
            }
            PlainText {
                id: changeText
                anchors.centerIn: parent
                text: "Cambiar"
                color: "black"
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 13
                font.weight: Font.Bold
            }
            MouseArea {
                id: pointer
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: banner.change()
            }
            FocusRing {
                radius: changeButton.radius
            }
        }
    }
}
