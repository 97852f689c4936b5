import QtQuick
import Kavex

// One viewer profile in "Perfiles": its avatar, name and what it is; the profile in use carries
// the "Activo" tag, every other one an "Activar" button.
Item {
    id: card
    objectName: "accountProfileCard"

    // An AccountProfile.
    required property var profile
    property bool isActive: false

    signal activateClicked()

    readonly property string caption: isActive ? "Perfil actualmente en uso"
                                      : profile.isKids ? "Solo contenido animado e infantil"
                                      : "Perfil estándar"

    implicitHeight: 78

    FrostedGlass {
        anchors.fill: parent
        radius: 18
        tint: card.isActive ? Qt.rgba(0, 0.478, 1, 0.14) : Qt.rgba(1, 1, 1, 0.05)
        borderColor: card.isActive ? AppleTvTheme.accent : Qt.rgba(1, 1, 1, 0.1)
        borderWidth: card.isActive ? 1.5 : 0.8
    }

    ProfileAvatar {
        id: avatar
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        diameter: 50
        avatarId: card.profile.avatar
        isKids: card.profile.isKids
        isSelected: card.isActive
    }

    Column {
        id: texts
        anchors { left: avatar.right; leftMargin: 14; right: trailing.left; rightMargin: 12 }
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        Row {
            width: parent.width
            spacing: 8
            PlainText {
                objectName: "accountProfileName"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, texts.width - (badge.visible ? badge.width + 8 : 0))
                text: card.profile.name
                color: "white"
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 16
                font.weight: Font.Bold
            }
            AccountKidsBadge {
                id: badge
                anchors.verticalCenter: parent.verticalCenter
                visible: card.profile.isKids
            }
        }
        PlainText {
            objectName: "accountProfileCaption"
            width: parent.width
            text: card.caption
            color: card.isActive ? AppleTvTheme.lightBlue : AppleTvTheme.secondaryText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 12
        }
    }

    Item {
        id: trailing
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        width: card.isActive ? activeTag.width : activate.width
        height: 34

        Rectangle {
            id: activeTag
            objectName: "activeProfileTag"
            visible: card.isActive
            anchors.verticalCenter: parent.verticalCenter
            width: tagRow.implicitWidth + 20
            height: 30
            radius: height / 2
            color: AppleTvTheme.accent
            Row {
                id: tagRow
                anchors.centerIn: parent
                spacing: 5
                StrokeIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "check"
                    size: 14
                    color: "white"
                }
                PlainText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Activo"
                    color: "white"
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 13
                    font.weight: Font.Bold
                }
            }
        }
        PillButton {
            id: activate
            objectName: "activateProfileButton"
            visible: !card.isActive
            anchors.verticalCenter: parent.verticalCenter
            height: 34
            kind: "outline"
            fontSize: 13
            text: "Activar"
            onClicked: card.activateClicked()
        }
    }
}
