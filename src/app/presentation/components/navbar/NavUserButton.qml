import QtQuick
import Kavex

// The signed-in account's button: the active viewer profile's avatar, or the account's own
// picture when no profile is active, with the kids badge before it on wide bars. It follows
// the active profile as it changes.
FocusScope {
    id: button

    // UserProfile value.
    property var user
    property bool isCompact: false
    property Item blurSource: null

    readonly property var profile: ProfileService.activeProfile
    readonly property bool hasProfile: profile !== undefined && profile !== null
    readonly property bool kidsBadgeShown: hasProfile && profile.isKids && !isCompact

    signal clicked()

    implicitHeight: 38
    implicitWidth: kidsBadgeShown ? badge.width + 8 + 38 : 38
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: hasProfile ? profile.name : (user ? user.firstName : "")

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            if (!event.isAutoRepeat)
                button.clicked()
        }
    }

    NavKidsBadge {
        id: badge
        objectName: "navKidsBadge"
        visible: button.kidsBadgeShown
        anchors.verticalCenter: parent.verticalCenter
    }

    Item {
        id: avatarSlot
        anchors.right: parent.right
        width: 38
        height: 38
        scale: pointer.pressed ? 0.94 : pointer.containsMouse ? 1.06 : 1
        Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }

        ProfileAvatar {
            objectName: "navProfileAvatar"
            visible: button.hasProfile
            anchors.fill: parent
            avatarId: button.hasProfile ? button.profile.avatar : ""
            isKids: button.hasProfile && button.profile.isKids
            isSelected: button.hasProfile && button.profile.isKids
            diameter: 38
        }

        Rectangle {
            objectName: "navAccountAvatar"
            visible: !button.hasProfile
            anchors.fill: parent
            radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.45)
            border.width: 0.8
            border.color: Qt.rgba(1, 1, 1, 0.22)

            UserAvatar {
                anchors.centerIn: parent
                photoUrl: button.user ? button.user.photoUrl : ""
                name: button.user ? button.user.firstName : ""
                radius: 15
            }
        }

        FocusRing {
            target: button
            radius: avatarSlot.width / 2
        }
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
