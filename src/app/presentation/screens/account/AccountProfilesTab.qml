import QtQuick
import Kavex

// "Perfiles" of the account page: how many viewer profiles the account has, "Administrar", and
// one card per profile. After a sign-out, while it stays selected, it invites to sign in.
Column {
    id: tab
    objectName: "profilesTab"

    property bool isSignedIn: false
    // AccountProfile records.
    property var profiles: []
    property string activeProfileId

    signal manageClicked()
    signal activateProfile(var profile)

    spacing: 12

    AccountEmptyState {
        objectName: "profilesEmpty"
        visible: !tab.isSignedIn
        width: parent.width
        iconName: "users"
        title: "Inicia sesión para gestionar perfiles"
        message: "Crea hasta 5 perfiles para que cada miembro de la familia tenga su propio historial y recomendaciones."
    }

    Item {
        objectName: "profilesTabCard"
        visible: tab.isSignedIn
        width: parent.width
        height: summary.implicitHeight + 2 * 22

        FrostedGlass {
            anchors.fill: parent
            radius: 20
            tint: Qt.rgba(1, 1, 1, 0.06)
            borderColor: Qt.rgba(1, 1, 1, 0.12)
        }

        Column {
            id: summary
            x: 22
            y: 22
            width: parent.width - 44
            spacing: 6

            PlainText {
                width: parent.width
                text: "Perfiles de la cuenta"
                color: "white"
                wrapMode: Text.Wrap
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 18
                font.weight: Font.Bold
            }
            PlainText {
                objectName: "profilesCountText"
                width: parent.width
                text: tab.profiles.length
                      + " de 5 perfiles creados. Cada uno mantiene su propia lista, historial y recomendaciones."
                color: AppleTvTheme.secondaryText
                wrapMode: Text.Wrap
                lineHeight: 1.2
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 13
            }
            Item { width: 1; height: 8 }
            PillButton {
                objectName: "manageProfilesButton"
                height: 40
                kind: "solid"
                fontSize: 14
                iconName: "users"
                text: "Administrar"
                onClicked: tab.manageClicked()
            }
        }
    }

    Repeater {
        model: tab.isSignedIn ? tab.profiles : []

        AccountProfileCard {
            required property var modelData
            width: tab.width
            profile: modelData
            isActive: modelData.id === tab.activeProfileId
            onActivateClicked: tab.activateProfile(modelData)
        }
    }
}
