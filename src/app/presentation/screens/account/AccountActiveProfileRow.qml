import QtQuick
import Kavex

// The viewer profile in use, under the account's name, with "Cambiar" to pick another. Kids
// profiles get the badge and a light-blue border.
Item {
    id: row
    objectName: "accountActiveProfileRow"

    // An AccountProfile, or null.
    property var profile: null

    signal switchClicked()

    readonly property bool isKids: profile ? profile.isKids : false

    implicitHeight: 66

    FrostedGlass {
        anchors.fill: parent
        radius: 18
        tint: Qt.rgba(1, 1, 1, 0.06)
        borderColor: row.isKids ? AppleTvTheme.lightBlue : Qt.rgba(1, 1, 1, 0.12)
        borderWidth: row.isKids ? 1.2 : 0.8
    }

    ProfileAvatar {
        id: avatar
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        diameter: 38
        avatarId: row.profile ? row.profile.avatar : ""
        isKids: row.isKids
    }

    Column {
        id: texts
        anchors { left: avatar.right; leftMargin: 12; right: change.left; rightMargin: 12 }
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Row {
            width: parent.width
            spacing: 8
            PlainText {
                objectName: "accountActiveProfileName"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, texts.width - (badge.visible ? badge.width + 8 : 0))
                text: row.profile ? row.profile.name : ""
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
                visible: row.isKids
            }
        }
        PlainText {
            text: "Perfil Activo"
            color: AppleTvTheme.secondaryText
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 12
        }
    }

    PillButton {
        id: change
        objectName: "accountSwitchProfileButton"
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        height: 36
        kind: "glass"
        fontSize: 13
        iconName: "user"
        text: "Cambiar"
        onClicked: row.switchClicked()
    }
}
