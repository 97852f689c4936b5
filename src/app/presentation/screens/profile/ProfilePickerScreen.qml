import QtQuick
import QtQuick.Controls.Basic
import Qt5Compat.GraphicalEffects
import Kavex

// "¿Quién está viendo?": the account's viewer profiles as large circles. Choosing one makes it
// the active profile and closes the page with it; in manage mode the cards open the edit sheet
// and the add card the creation sheet. Arrows move between the cards, Enter chooses, Escape
// closes the open sheet or dialog, else the page.
FocusScope {
    id: page
    objectName: "profilePickerScreen"

    readonly property alias pickerState: screenState
    readonly property bool compact: width < 600
    readonly property bool overlayOpen: screenState.sheet.isOpen || screenState.isDeleteConfirmOpen

    ProfilePickerScreenState {
        id: screenState
        onIsLoadingChanged: {
            if (!isLoading) {
                page.placeCurrentCard()
                Qt.callLater(page.restoreFocus)
            }
        }
        onIsDeleteConfirmOpenChanged: Qt.callLater(page.restoreFocus)
    }

    Connections {
        target: screenState.sheet
        function onOpenChanged() { Qt.callLater(page.restoreFocus) }
    }

    Component.onCompleted: {
        screenState.open()
        cards.forceActiveFocus()
    }
    Component.onDestruction: screenState.close()
    StackView.onActivated: restoreFocus()

    Keys.onEscapePressed: {
        if (screenState.isDeleteConfirmOpen)
            screenState.cancelDelete()
        else if (screenState.sheet.isOpen)
            screenState.cancelSheet()
        else
            PageStack.close()
    }

    function placeCurrentCard() {
        const profiles = screenState.profiles
        let index = 0
        for (let i = 0; i < profiles.length; ++i) {
            if (profiles[i].id === screenState.activeProfileId)
                index = i
        }
        cards.currentIndex = Math.min(index, Math.max(0, cards.count - 1))
    }

    function restoreFocus() {
        if (screenState.isDeleteConfirmOpen)
            return // the dialog takes it
        if (screenState.sheet.isOpen)
            sheetView.focusFirst()
        else if (screenState.hasError)
            retryButton.forceActiveFocus()
        else
            cards.forceActiveFocus()
    }

    function activate(index) {
        if (index < screenState.profiles.length)
            screenState.selectProfileAt(index)
        else
            screenState.addProfile()
    }

    Item {
        id: backdrop
        anchors.fill: parent
        enabled: !page.overlayOpen

        Rectangle {
            anchors.fill: parent
            color: "black"
        }
        RadialGradient {
            anchors.fill: parent
            verticalOffset: -parent.height * 0.5
            horizontalRadius: Math.max(parent.width * 0.6, 420)
            verticalRadius: Math.max(parent.height * 0.55, 320)
            gradient: Gradient {
                GradientStop { position: 0.0; color: Qt.rgba(0, 0.478, 1, 0.28) }
                GradientStop { position: 0.5; color: Qt.rgba(0, 0.3, 0.8, 0.08) }
                GradientStop { position: 1.0; color: "transparent" }
            }
        }

        RoundGlassButton {
            objectName: "profilePickerCloseButton"
            anchors { right: parent.right; top: parent.top; rightMargin: 20; topMargin: 18 }
            diameter: 40
            iconName: "x"
            iconSize: 20
            accessibleName: "Cerrar"
            onClicked: PageStack.close()
        }

        Column {
            id: heading
            anchors { left: parent.left; right: parent.right; top: parent.top }
            anchors { leftMargin: 72; rightMargin: 72; topMargin: page.compact ? 64 : 76 }
            spacing: 10
            PlainText {
                objectName: "profilePickerTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: screenState.title
                color: "white"
                wrapMode: Text.Wrap
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 32
                font.weight: Font.ExtraBold
            }
            PlainText {
                objectName: "profilePickerSubtitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: screenState.subtitle
                color: AppleTvTheme.secondaryText
                wrapMode: Text.Wrap
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 15
            }
        }

        Item {
            id: body
            anchors {
                left: parent.left; right: parent.right
                top: heading.bottom; bottom: manageButton.top
                topMargin: 16; bottomMargin: 16
            }

            SkeletonProfilePicker {
                objectName: "profilePickerSkeleton"
                anchors.centerIn: parent
                width: parent.width
                visible: screenState.isLoading
            }

            Column {
                objectName: "profilePickerError"
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 460)
                spacing: 18
                visible: !screenState.isLoading && screenState.hasError
                PlainText {
                    objectName: "profilePickerErrorText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: screenState.errorMessage
                    color: "#FF453A"
                    wrapMode: Text.Wrap
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 15
                }
                PillButton {
                    id: retryButton
                    objectName: "profilePickerRetry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    kind: "glass"
                    text: "Reintentar"
                    iconName: "refresh-cw"
                    onClicked: screenState.reload()
                }
            }

            ListView {
                id: cards
                objectName: "profileCards"
                readonly property real cardWidth: 110
                readonly property real rowWidth: count * cardWidth + Math.max(0, count - 1) * spacing
                                                 + leftMargin + rightMargin
                readonly property bool scrolls: rowWidth > body.width
                anchors.centerIn: parent
                width: Math.min(rowWidth, body.width)
                height: 196
                visible: !screenState.isLoading && !screenState.hasError
                orientation: ListView.Horizontal
                spacing: page.compact ? 18 : 28
                leftMargin: 14
                rightMargin: 14
                clip: scrolls
                interactive: scrolls
                keyNavigationEnabled: true // not tied to `interactive`: the arrows always move
                activeFocusOnTab: true
                boundsBehavior: Flickable.StopAtBounds
                highlightMoveDuration: 200
                keyNavigationWraps: false
                model: screenState.profiles.length + (screenState.canAddProfile ? 1 : 0)

                Keys.onPressed: event => {
                    // Only Enter and Space are taken here; the arrows go on to the list.
                    const choose = event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                                   || event.key === Qt.Key_Space
                    event.accepted = choose
                    if (choose && !event.isAutoRepeat)
                        page.activate(cards.currentIndex)
                }

                delegate: Item {
                    id: slot
                    required property int index
                    readonly property bool isAdd: index >= screenState.profiles.length
                    // The cards show the keyboard's place only while the keyboard is in use.
                    readonly property bool keyboardHere: ListView.isCurrentItem && cards.activeFocus
                                                         && KeyboardFocus.active
                    width: cards.cardWidth
                    height: cards.height

                    ProfileItemCard {
                        objectName: "profileCard" + slot.index
                        y: 16
                        visible: !slot.isAdd
                        profile: slot.isAdd ? null : screenState.profiles[slot.index]
                        isActive: !slot.isAdd && profile.id === screenState.activeProfileId
                        manageMode: screenState.manageMode
                        highlighted: slot.keyboardHere
                        focusScope: cards
                        onTapped: {
                            cards.currentIndex = slot.index
                            screenState.selectProfileAt(slot.index)
                        }
                    }
                    AddProfileCard {
                        objectName: "addProfileCard"
                        y: 16
                        visible: slot.isAdd
                        highlighted: slot.keyboardHere
                        focusScope: cards
                        onTapped: {
                            cards.currentIndex = slot.index
                            screenState.addProfile()
                        }
                    }
                }
            }
        }

        PillButton {
            id: manageButton
            objectName: "profileManageButton"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
            anchors.bottomMargin: page.compact ? 24 : 40
            kind: screenState.manageMode ? "solid" : "glass"
            text: screenState.manageMode ? "Listo" : "Administrar Perfiles"
            iconName: screenState.manageMode ? "check" : "pencil"
            onClicked: screenState.toggleManageMode()
        }
    }

    ProfileSheet {
        id: sheetView
        anchors.fill: parent
        sheet: screenState.sheet
        blurSource: backdrop
        covered: screenState.isDeleteConfirmOpen
        onSave: screenState.saveSheet()
        onCancel: screenState.cancelSheet()
        onDeleteRequested: screenState.askToDelete()
    }

    ConfirmDialog {
        objectName: "profileDeleteDialog"
        namePrefix: "profileDelete"
        anchors.fill: parent
        confirmText: "Eliminar"
        open: screenState.isDeleteConfirmOpen
        title: screenState.deleteTitle
        message: screenState.deleteText
        onCancel: screenState.cancelDelete()
        onConfirm: screenState.confirmDelete()
    }
}
