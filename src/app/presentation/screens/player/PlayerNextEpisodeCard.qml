import QtQuick
import Kavex

// "SIGUIENTE EPISODIO": the last 20 seconds' invitation to jump to the next episode, with its
// countdown, a close button and "Saltar ahora".
Rectangle {
    id: card

    required property PlayerScreenState screenState

    implicitHeight: column.implicitHeight + 32
    radius: 20
    color: Qt.rgba(0.08, 0.08, 0.09, 0.88)
    border.width: 0.8
    border.color: Qt.rgba(1, 1, 1, 0.16)

    Column {
        id: column
        x: 16
        y: 16
        width: card.width - 32
        spacing: 10

        Item {
            width: parent.width
            height: 24
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                StrokeIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "skip-forward"
                    size: 16
                    color: AppleTvTheme.lightBlue
                }
                PlainText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "SIGUIENTE EPISODIO"
                    color: AppleTvTheme.lightBlue
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 12
                    font.weight: Font.Bold
                    font.letterSpacing: 0.8
                }
            }
            PlayerGlassButton {
                objectName: "nextEpisodeClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                iconName: "x"
                iconSize: 14
                tooltip: "Cerrar"
                onClicked: card.screenState.session.dismissNextEpisode()
            }
        }
        PlainText {
            width: parent.width
            visible: card.screenState.session.nextEpisodeTitle.length > 0
            text: card.screenState.session.nextEpisodeTitle
            color: "white"
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 16
            font.weight: Font.Bold
        }
        PlainText {
            objectName: "nextEpisodeCountdown"
            text: "Saltando en " + card.screenState.session.nextEpisodeSecondsLeft + "s..."
            color: AppleTvTheme.secondaryText
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 13
        }
        Rectangle {
            id: jumpButton
            objectName: "nextEpisodeNow"
            width: parent.width
            height: 40
            radius: 12
            color: jump.containsMouse ? "#E8E8ED" : "white"
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: "Saltar ahora"
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                    event.accepted = true
                    if (!event.isAutoRepeat)
                        card.screenState.session.playNextEpisode()
                }
            }
            Row {
                anchors.centerIn: parent
                spacing: 8
                StrokeIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "play"
                    size: 16
                    color: "black"
                }
                PlainText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Saltar ahora"
                    color: "black"
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.Bold
                }
            }
            MouseArea {
                id: jump
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: card.screenState.session.playNextEpisode()
            }
            FocusRing {
                radius: jumpButton.radius
            }
        }
    }
}
