import QtQuick
import Kavex

// The account page's "Dispositivos" tab (`devices` is the page's LinkedDevicesState): signing in
// a new device by its code, and the devices signed in to the account, each other one with a
// remote sign-out. A guest sees an invitation to sign in instead.
//
// The list never scrolls by itself: the tab is as tall as its content and the page scrolls. The
// sign-out question covers `dialogHost` (the page sets it to itself) rather than the tab.
Item {
    id: root

    property var devices
    property Item dialogHost: null
    property Item blurSource: null

    readonly property bool _signedIn: devices !== null && devices !== undefined && devices.isSignedIn

    // The state clears the question's texts as it closes it; they stay on the dialog while it
    // fades out instead of emptying its box.
    readonly property var _liveRevoke: _signedIn && devices.isRevokeConfirmOpen
                                       ? { icon: devices.revokeIcon, title: devices.revokeTitle, text: devices.revokeText }
                                       : null
    property var _shownRevoke: ({ icon: "", title: "", text: "" })
    on_LiveRevokeChanged: if (_liveRevoke) _shownRevoke = _liveRevoke
    // The card button that asked, to take the focus back when the question is answered.
    property Item _revokeOrigin: null

    implicitHeight: _signedIn ? content.implicitHeight : guestCard.implicitHeight

    AccountEmptyState {
        id: guestCard
        objectName: "devicesGuestCard"
        visible: !root._signedIn
        width: parent.width
        iconName: "tv"
        title: "Inicia sesión para vincular dispositivos"
        message: "Inicia sesión en tu cuenta KAVEX para ver y administrar los dispositivos vinculados o autorizar una Smart TV ingresando su código."
        action: Component {
            PillButton {
                objectName: "devicesLoginButton"
                kind: "solid"
                text: "Iniciar Sesión"
                iconName: "log-in"
                onClicked: root.devices.openLogin()
            }
        }
    }

    Loader {
        id: content
        objectName: "devicesContent"
        active: root._signedIn
        visible: active
        width: parent.width
        sourceComponent: signedInView
    }

    Component {
        id: signedInView

        Column {
            spacing: 0

            DeviceLinkCard {
                objectName: "deviceLinkCard"
                width: parent.width
                devices: root.devices
                blurSource: root.blurSource
            }

            Item { width: 1; height: 32 }

            Item {
                width: parent.width
                height: Math.max(headingText.height, refreshButton.height)

                PlainText {
                    id: headingText
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    width: Math.min(implicitWidth, parent.width - countBadge.width - refreshButton.width - 10 - 12)
                    text: "Dispositivos con Sesión Activa"
                    color: "white"
                    elide: Text.ElideRight
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 19
                    font.weight: Font.Bold
                }
                Rectangle {
                    id: countBadge
                    objectName: "devicesCountBadge"
                    readonly property string text: countText.text
                    anchors { left: headingText.right; leftMargin: 10; verticalCenter: parent.verticalCenter }
                    width: Math.max(height, countText.implicitWidth + 16)
                    height: 24
                    radius: height / 2
                    color: Qt.rgba(0.39, 0.82, 1, 0.16)
                    border.width: 1
                    border.color: Qt.rgba(0.39, 0.82, 1, 0.35)
                    PlainText {
                        id: countText
                        anchors.centerIn: parent
                        text: String(root.devices.count)
                        color: AppleTvTheme.lightBlue
                        font.family: AppleTvTheme.fontFamily
                        font.pixelSize: 13
                        font.weight: Font.Bold
                    }
                }

                AccountIconButton {
                    id: refreshButton
                    objectName: "refreshDevicesButton"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    iconName: "refresh-cw"
                    iconSize: 17
                    toolTip: "Actualizar dispositivos"
                    onClicked: root.devices.refresh()
                }
            }

            Item { width: 1; height: 8 }

            PlainText {
                width: parent.width
                text: "Equipos registrados con acceso a tu cuenta. Puedes revocar el acceso a tus otros dispositivos en cualquier momento."
                color: AppleTvTheme.secondaryText
                wrapMode: Text.Wrap
                lineHeight: 1.2
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 14
            }

            Item { width: 1; height: 18 }

            Loader {
                objectName: "devicesSkeleton"
                active: root.devices.devicesLoading
                visible: active
                width: parent.width
                sourceComponent: SkeletonDeviceList { rowCount: 3 }
            }

            AccountEmptyState {
                objectName: "devicesEmptyState"
                visible: !root.devices.devicesLoading && root.devices.count === 0
                width: parent.width
                iconName: "tv"
                title: "Sin dispositivos registrados"
                message: "Usa el formulario superior para autorizar tu televisor u otros equipos."
            }

            Column {
                objectName: "deviceCards"
                visible: !root.devices.devicesLoading && root.devices.count > 0
                width: parent.width
                spacing: 12

                Repeater {
                    model: root.devices.devices
                    DeviceCard {
                        required property var modelData
                        objectName: "deviceCard"
                        width: parent.width
                        device: modelData
                        onRevokeRequested: {
                            root._revokeOrigin = revokeButton
                            root.devices.askToRevoke(modelData)
                        }
                    }
                }
            }
        }
    }

    ConfirmDialog {
        id: revokeDialog
        objectName: "revokeDeviceDialog"
        parent: root.dialogHost ? root.dialogHost : root
        anchors.fill: parent
        z: 1000
        namePrefix: "revokeDevice"
        open: root._liveRevoke !== null
        titleIcon: root._shownRevoke.icon
        title: root._shownRevoke.title
        message: root._shownRevoke.text
        confirmText: "Cerrar Sesión"
        confirmIcon: "log-out"
        onCancel: root.devices.cancelRevoke()
        onConfirm: root.devices.confirmRevoke()
        onOpenChanged: {
            if (!open && root._revokeOrigin && root._revokeOrigin.visible)
                root._revokeOrigin.forceActiveFocus()
            if (!open)
                root._revokeOrigin = null
        }
    }
}
