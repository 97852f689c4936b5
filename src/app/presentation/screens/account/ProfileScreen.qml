import QtQuick
import QtQuick.Controls.Basic
import Qt5Compat.GraphicalEffects
import Kavex

// "Mi Perfil": the account (or the invitation to sign in) and its lists, "Mi Lista", "Historial",
// "Dispositivos" and, signed in, "Perfiles", in one scrolling column at most 820 pixels wide.
// Every control is a Tab stop; Escape closes the open question, else the page. Coming back from
// a page it opened puts the focus back where it was.
FocusScope {
    id: page
    objectName: "profileScreen"

    readonly property alias accountState: screenState
    readonly property real margin: 24
    readonly property real contentWidth: Math.max(0, Math.min(width - 2 * margin, 820))
    readonly property bool dialogOpen: screenState.isClearConfirmOpen || screenState.devices.isRevokeConfirmOpen

    // The control that had the focus last, given it back when a page or dialog above goes.
    property Item _lastFocus: null
    readonly property Item _focusItem: Window.activeFocusItem

    ProfileScreenState {
        id: screenState
        onIsLoadingChanged: if (!isLoading) Qt.callLater(page.restoreFocus)
        onClearConfirmChanged: if (!isClearConfirmOpen) Qt.callLater(page.restoreFocus)
    }

    Component.onCompleted: {
        screenState.open()
        topBar.backButton.forceActiveFocus()
    }
    Component.onDestruction: screenState.close()
    StackView.onActivated: restoreFocus()

    Keys.onEscapePressed: {
        if (screenState.isClearConfirmOpen)
            screenState.cancelClearHistory()
        else if (screenState.devices.isRevokeConfirmOpen)
            screenState.devices.cancelRevoke()
        else
            PageStack.close()
    }

    on_FocusItemChanged: {
        const item = _focusItem
        if (!item || !_isWithin(item, body))
            return
        _lastFocus = item
        if (_isWithin(item, content))
            reveal(item)
    }

    function _isWithin(item, ancestor) {
        for (let it = item; it; it = it.parent) {
            if (it === ancestor)
                return true
        }
        return false
    }

    function restoreFocus() {
        if (page.dialogOpen)
            return // the dialog takes it
        const last = page._lastFocus
        if (last && last.visible && last.enabled && _isWithin(last, body))
            last.forceActiveFocus()
        else
            topBar.backButton.forceActiveFocus()
    }

    // Keeps a control reached with Tab inside the visible part of the column.
    function reveal(target) {
        const top = target.mapToItem(scroller.contentItem, 0, 0).y
        const bottom = top + target.height
        if (top - 12 < scroller.contentY)
            scroller.contentY = Math.max(0, top - 12)
        else if (bottom + 12 > scroller.contentY + scroller.height)
            scroller.contentY = Math.max(0, Math.min(scroller.contentHeight - scroller.height,
                                                     bottom + 12 - scroller.height))
    }

    Item {
        id: backdrop
        anchors.fill: parent

        Rectangle {
            anchors.fill: parent
            color: AppleTvTheme.page
        }
        RadialGradient {
            anchors.fill: parent
            verticalOffset: -parent.height * 0.5
            horizontalRadius: Math.max(parent.width * 0.6, 420)
            verticalRadius: Math.max(parent.height * 0.5, 320)
            gradient: Gradient {
                GradientStop { position: 0.0; color: Qt.rgba(0, 0.478, 1, 0.2) }
                GradientStop { position: 0.5; color: Qt.rgba(0, 0.3, 0.8, 0.05) }
                GradientStop { position: 1.0; color: "transparent" }
            }
        }
    }

    Item {
        id: body
        anchors.fill: parent
        enabled: !screenState.isClearConfirmOpen

        AccountTopBar {
            id: topBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            onBackClicked: PageStack.close()
        }

        SkeletonProfileScreen {
            objectName: "accountSkeleton"
            anchors { left: parent.left; right: parent.right; top: topBar.bottom; bottom: parent.bottom }
            visible: screenState.isLoading
            clip: true
        }

        Flickable {
            id: scroller
            objectName: "accountScroller"
            anchors { left: parent.left; right: parent.right; top: topBar.bottom; bottom: parent.bottom }
            visible: !screenState.isLoading
            contentWidth: width
            contentHeight: content.y + content.height + page.margin
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.VerticalFlick
            clip: true

            WheelHandler {
                acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
                onWheel: event => {
                    const maxY = Math.max(0, scroller.contentHeight - scroller.height)
                    scroller.contentY = Math.max(0, Math.min(maxY, scroller.contentY - event.angleDelta.y))
                }
            }

            Column {
                id: content
                objectName: "accountContent"
                x: (scroller.width - width) / 2
                y: page.margin
                width: page.contentWidth

                AccountGuestCard {
                    visible: !screenState.isSignedIn
                    width: parent.width
                    onLoginClicked: screenState.openLogin()
                }
                AccountUserHeader {
                    visible: screenState.isSignedIn
                    width: parent.width
                    user: screenState.user
                    activeProfile: screenState.activeProfile
                    signingOut: screenState.signingOut
                    signOutError: screenState.signOutError
                    onSwitchProfileClicked: screenState.openProfilePicker()
                    onSignOutClicked: screenState.logout()
                    onDismissErrorClicked: screenState.dismissSignOutError()
                }

                Item { width: 1; height: 36 }

                AccountSectionTabs {
                    width: parent.width
                    selectedTab: screenState.selectedTab
                    tabs: {
                        const tabs = [
                            { number: 0, label: "Mi Lista", icon: "bookmark",
                              count: screenState.watchlist.length },
                            { number: 1, label: "Historial", icon: "clock",
                              count: screenState.history.length },
                            { number: 2, label: "Dispositivos", icon: "monitor-smartphone",
                              count: screenState.devices.count },
                        ]
                        if (screenState.isSignedIn) {
                            tabs.push({ number: 3, label: "Perfiles", icon: "users",
                                        count: screenState.profiles.length })
                        }
                        return tabs
                    }
                    onTabSelected: number => screenState.selectTab(number)
                }

                Item { width: 1; height: 20 }

                AccountWatchlistTab {
                    visible: screenState.selectedTab === 0
                    width: parent.width
                    items: screenState.watchlist
                    onOpenItem: item => screenState.openDetail(item)
                    onRemoveItem: item => screenState.removeFromWatchlist(item)
                }
                AccountHistoryTab {
                    visible: screenState.selectedTab === 1
                    width: parent.width
                    entries: screenState.history
                    detailOf: entry => screenState.historyDetail(entry)
                    onResumeEntry: entry => screenState.resumeFromHistory(entry)
                    onRemoveEntry: entry => screenState.removeFromHistory(entry)
                    onClearClicked: screenState.askToClearHistory()
                }
                DevicesTab {
                    objectName: "devicesTab"
                    visible: screenState.selectedTab === 2
                    width: parent.width
                    devices: screenState.devices
                    dialogHost: page
                }
                AccountProfilesTab {
                    visible: screenState.selectedTab < 0 || screenState.selectedTab > 2
                    width: parent.width
                    isSignedIn: screenState.isSignedIn
                    profiles: screenState.profiles
                    activeProfileId: screenState.activeProfileId
                    onManageClicked: screenState.openProfilePicker()
                    onActivateProfile: profile => screenState.activateProfile(profile)
                }

                Item { width: 1; height: 48 }
            }
        }
    }

    ConfirmDialog {
        objectName: "clearHistoryDialog"
        namePrefix: "clearHistory"
        anchors.fill: parent
        open: screenState.isClearConfirmOpen
        title: "¿Borrar historial?"
        message: "Se eliminará el registro de reproducciones recientes en este dispositivo."
        titleIcon: "trash-2"
        confirmText: "Borrar"
        confirmIcon: "trash-2"
        onCancel: screenState.cancelClearHistory()
        onConfirm: screenState.confirmClearHistory()
    }
}
