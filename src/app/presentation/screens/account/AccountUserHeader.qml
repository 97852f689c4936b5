import QtQuick
import Qt5Compat.GraphicalEffects
import Kavex

// What a signed-in user sees at the top of the page: the account's picture and name, the viewer
// profile in use and "Cerrar Sesión", with the reason under it when signing out failed.
Column {
    id: header
    objectName: "accountUserHeader"

    // A UserProfile, or null.
    property var user: null
    // An AccountProfile, or null.
    property var activeProfile: null
    property bool signingOut: false
    property string signOutError

    signal switchProfileClicked()
    signal signOutClicked()
    signal dismissErrorClicked()

    readonly property string _username: user ? user.username : ""
    readonly property bool _hasProfile: !!activeProfile

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 104
        height: 104

        RectangularGlow {
            anchors.fill: ring
            glowRadius: 16
            spread: 0.15
            cornerRadius: width / 2 + glowRadius
            color: Qt.rgba(0, 0.478, 1, 0.4)
        }
        Rectangle {
            id: ring
            anchors.fill: parent
            radius: width / 2
            antialiasing: true
            color: "black"
            border.width: 3
            border.color: AppleTvTheme.accent
        }
        UserAvatar {
            objectName: "accountUserAvatar"
            anchors.centerIn: parent
            radius: 48
            photoUrl: header.user ? header.user.photoUrl : ""
            name: header.user ? header.user.firstName : ""
        }
    }

    Item { width: 1; height: 16 }

    PlainText {
        objectName: "accountUserName"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: header.user ? header.user.firstName : ""
        color: "white"
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: AppleTvTheme.fontFamily
        font.pixelSize: 28
        font.weight: Font.Bold
    }
    PlainText {
        objectName: "accountUserHandle"
        visible: header._username.length > 0
        width: parent.width
        topPadding: 4
        horizontalAlignment: Text.AlignHCenter
        text: "@" + header._username
        color: AppleTvTheme.secondaryText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: AppleTvTheme.fontFamily
        font.pixelSize: 15
    }

    Item { width: 1; height: 24 }

    AccountActiveProfileRow {
        width: parent.width
        visible: header._hasProfile
        profile: header.activeProfile
        onSwitchClicked: header.switchProfileClicked()
    }
    Item { width: 1; height: 14; visible: header._hasProfile }

    PillButton {
        objectName: "accountSignOutButton"
        width: parent.width
        height: 48
        kind: "dangerOutline"
        iconName: "log-out"
        text: "Cerrar Sesión"
        busy: header.signingOut
        enabled: !header.signingOut
        onClicked: header.signOutClicked()
    }

    Item {
        objectName: "accountSignOutError"
        visible: header.signOutError.length > 0
        width: parent.width
        height: Math.max(errorText.implicitHeight, dismiss.height) + 10

        PlainText {
            id: errorText
            objectName: "accountSignOutErrorText"
            anchors { left: parent.left; leftMargin: 4; right: dismiss.left; rightMargin: 8 }
            anchors.verticalCenter: dismiss.verticalCenter
            text: header.signOutError
            color: "#FF453A"
            wrapMode: Text.Wrap
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 13
        }
        AccountIconButton {
            id: dismiss
            objectName: "accountSignOutErrorDismiss"
            anchors { right: parent.right; bottom: parent.bottom }
            diameter: 26
            iconName: "x"
            iconColor: "#FF453A"
            fill: "transparent"
            hoverFill: Qt.rgba(1, 0.27, 0.23, 0.16)
            accessibleName: "Cerrar aviso"
            onClicked: header.dismissErrorClicked()
        }
    }
}
