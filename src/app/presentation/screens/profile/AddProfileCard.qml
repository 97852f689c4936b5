import QtQuick
import Kavex

// The picker's add card: a translucent circle with a plus and "Agregar Perfil". `highlighted`
// is the keyboard's place, which also draws the focus ring around the circle while `focusScope`,
// the view that holds the keyboard for the cards, has the focus.
Item {
    id: card

    property bool highlighted: false
    property Item focusScope: null

    signal tapped()

    readonly property bool hot: pointer.containsMouse || highlighted

    width: 110
    implicitHeight: column.implicitHeight
    scale: hot ? 1.08 : 1
    Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
    Accessible.role: Accessible.Button
    Accessible.name: "Agregar Perfil"

    Column {
        id: column
        width: parent.width
        spacing: 12

        Rectangle {
            objectName: "addProfileCircle"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 100
            height: 100
            radius: 50
            color: Qt.rgba(1, 1, 1, card.hot ? 0.12 : 0.06)
            border.width: card.hot ? 2 : 1.2
            border.color: Qt.rgba(1, 1, 1, card.hot ? 0.7 : 0.25)
            StrokeIcon {
                anchors.centerIn: parent
                name: "plus"
                size: 40
                color: card.hot ? "white" : Qt.rgba(1, 1, 1, 0.6)
            }
            FocusRing {
                target: card.focusScope
                applies: card.highlighted
                radius: 50
            }
        }
        PlainText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Agregar Perfil"
            maximumLineCount: 1
            elide: Text.ElideRight
            color: card.hot ? "white" : AppleTvTheme.secondaryText
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 16
            font.weight: card.hot ? Font.Bold : Font.Medium
        }
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: card.tapped()
    }
}
