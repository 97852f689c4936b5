import QtQuick
import Qt5Compat.GraphicalEffects
import Kavex

// One viewer profile in the picker: its preset's gradient circle and icon, the "NIÑOS" badge of
// the kids profile, the edit veil in manage mode, the name and the "Activo" tag. The border
// tells hovered (white), active (light blue) and the rest apart. `highlighted` is the keyboard's
// place, which also draws the focus ring around the circle.
Item {
    id: card

    required property var profile
    property bool isActive: false
    property bool manageMode: false
    property bool highlighted: false
    // The view that holds the keyboard for the cards; with `highlighted` the ring shows.
    property Item focusScope: null

    signal tapped()

    readonly property bool hot: pointer.containsMouse || highlighted
    readonly property var preset: AvatarPresets.byId(profile ? profile.avatar : "")
    readonly property color firstColor: preset.colors[0]

    width: 110
    implicitHeight: column.implicitHeight
    scale: hot ? 1.08 : 1
    Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
    Accessible.role: Accessible.Button
    Accessible.name: profile ? profile.name : ""

    Column {
        id: column
        width: parent.width
        spacing: 12

        Item {
            id: circleBox
            anchors.horizontalCenter: parent.horizontalCenter
            width: 100
            height: 100

            RectangularGlow {
                anchors.fill: parent
                anchors.topMargin: 4
                glowRadius: card.hot ? 22 : 12
                spread: 0.1
                cornerRadius: width / 2 + glowRadius
                color: Qt.rgba(card.firstColor.r, card.firstColor.g, card.firstColor.b, card.hot ? 0.55 : 0.28)
                Behavior on glowRadius { NumberAnimation { duration: 200 } }
            }
            GradientDisc {
                objectName: "profileCardDisc"
                anchors.fill: parent
                colors: card.preset.colors
                borderWidth: card.hot || card.isActive ? 3 : 1.2
                borderColor: card.hot ? "white"
                             : card.isActive ? AppleTvTheme.lightBlue : Qt.rgba(1, 1, 1, 0.3)
            }
            StrokeIcon {
                anchors.centerIn: parent
                name: card.preset.icon
                size: 46
                color: "white"
            }
            FocusRing {
                target: card.focusScope
                applies: card.highlighted
                radius: 50
            }
            Rectangle {
                objectName: "profileCardVeil"
                anchors.fill: parent
                radius: width / 2
                visible: card.manageMode
                color: Qt.rgba(0, 0, 0, 0.5)
                StrokeIcon {
                    anchors.centerIn: parent
                    name: "pencil"
                    size: 30
                    color: "white"
                }
            }
            Rectangle {
                objectName: "profileCardKidsBadge"
                visible: card.profile ? card.profile.isKids : false
                anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.bottom }
                width: kidsText.implicitWidth + 16
                height: 20
                radius: 10
                color: AppleTvTheme.lightBlue
                border.width: 1.5
                border.color: "black"
                PlainText {
                    id: kidsText
                    anchors.centerIn: parent
                    text: "NIÑOS"
                    color: "black"
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 10
                    font.weight: Font.ExtraBold
                    font.letterSpacing: 0.6
                }
            }
        }

        PlainText {
            objectName: card.objectName + "Name"
            width: parent.width
            topPadding: card.profile && card.profile.isKids ? 6 : 0
            horizontalAlignment: Text.AlignHCenter
            text: card.profile ? card.profile.name : ""
            maximumLineCount: 1
            elide: Text.ElideRight
            color: card.hot ? "white" : AppleTvTheme.secondaryText
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 16
            font.weight: card.hot || card.isActive ? Font.Bold : Font.Medium
        }

        Rectangle {
            objectName: "profileCardActiveTag"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: card.isActive && !card.manageMode
            width: activeText.implicitWidth + 14
            height: 18
            radius: 9
            color: Qt.rgba(0.392, 0.824, 1, 0.16)
            border.width: 1
            border.color: Qt.rgba(0.392, 0.824, 1, 0.5)
            PlainText {
                id: activeText
                anchors.centerIn: parent
                text: "Activo"
                color: AppleTvTheme.lightBlue
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 10
                font.weight: Font.Bold
            }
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
