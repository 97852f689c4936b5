import QtQuick
import QtQuick.Controls.Basic
import Kavex

// The creation and edit sheets of the profile picker: a dark frosted sheet rising from the
// bottom with the name field, the avatar row, the kids card and "Cancelar" / "Guardar". The
// edit sheet has a delete button beside its title unless the profile is the account's only one.
// `sheet` is the picker's ProfileSheetState. Escape or a click beside the sheet cancels.
FocusScope {
    id: root
    objectName: "profileSheet"

    property QtObject sheet
    property Item blurSource: null
    // Another layer (the delete confirmation) lies over the sheet.
    property bool covered: false
    readonly property bool isOpen: sheet ? sheet.isOpen : false
    // How far the sheet has risen, 0 to 1.
    property real shown: isOpen ? 1 : 0

    signal save()
    signal cancel()
    signal deleteRequested()

    visible: shown > 0
    // Clicks during the closing slide reach the page again.
    enabled: isOpen && !covered
    Behavior on shown { NumberAnimation { duration: 260; easing.type: Easing.OutCubic } }

    Keys.onEscapePressed: root.cancel()

    function focusFirst() {
        if (sheet.isEdit)
            panel.forceActiveFocus()
        else
            nameField.forceActiveFocus()
    }

    onIsOpenChanged: {
        if (isOpen) {
            avatarRow.contentX = 0
            content.contentY = 0
            Qt.callLater(focusFirst) // once `enabled` has followed
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: 0.55 * root.shown
        MouseArea {
            anchors.fill: parent
            onClicked: root.cancel()
        }
    }

    FocusScope {
        id: panel
        objectName: "profileSheetPanel"
        readonly property real sidePadding: root.width < 600 ? 20 : 28
        width: Math.min(root.width, 620)
        height: Math.min(root.height * 0.92, form.implicitHeight + 40)
        x: (root.width - width) / 2
        y: root.height - height * root.shown
        // Clicks on the sheet stay on the sheet.
        MouseArea { anchors.fill: parent }

        FrostedGlass {
            // Rounded at the top only: the lower corners run past the window's edge.
            width: parent.width
            height: parent.height + 30
            blurSource: root.blurSource
            radius: 28
            blurRadius: 30
            tint: Qt.rgba(0.08, 0.08, 0.1, 0.94)
            borderColor: Qt.rgba(1, 1, 1, 0.14)
        }
        Rectangle {
            anchors { top: parent.top; topMargin: 10; horizontalCenter: parent.horizontalCenter }
            width: 40
            height: 5
            radius: 2.5
            color: Qt.rgba(1, 1, 1, 0.3)
        }

        Flickable {
            id: content
            anchors { fill: parent; topMargin: 24 }
            contentWidth: width
            contentHeight: form.implicitHeight + 16
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: form
                x: panel.sidePadding
                width: content.width - 2 * panel.sidePadding
                spacing: 18

                Item {
                    width: parent.width
                    height: Math.max(titleColumn.implicitHeight, deleteButton.visible ? deleteButton.height : 0)

                    Column {
                        id: titleColumn
                        anchors { left: parent.left; right: deleteButton.visible ? deleteButton.left : parent.right }
                        anchors.rightMargin: deleteButton.visible ? 12 : 0
                        spacing: 6
                        PlainText {
                            objectName: "profileSheetTitle"
                            width: parent.width
                            text: root.sheet ? root.sheet.title : ""
                            color: "white"
                            wrapMode: Text.Wrap
                            font.family: AppleTvTheme.fontFamily
                            font.pixelSize: 24
                            font.weight: Font.ExtraBold
                        }
                        PlainText {
                            objectName: "profileSheetSubtitle"
                            width: parent.width
                            visible: text.length > 0
                            text: root.sheet ? root.sheet.subtitle : ""
                            color: AppleTvTheme.secondaryText
                            wrapMode: Text.Wrap
                            font.family: AppleTvTheme.fontFamily
                            font.pixelSize: 14
                        }
                    }

                    FocusScope {
                        id: deleteButton
                        objectName: "profileSheetDeleteButton"
                        anchors { right: parent.right; top: parent.top }
                        width: 44
                        height: 44
                        visible: root.sheet ? root.sheet.canDelete : false
                        activeFocusOnTab: visible
                        Accessible.role: Accessible.Button
                        Accessible.name: "Eliminar Perfil"
                        Keys.onPressed: event => {
                            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                                event.accepted = true
                                root.deleteRequested()
                            }
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: width / 2
                            color: Qt.rgba(1, 0.231, 0.188, deleteMouse.containsMouse ? 0.32 : 0.18)
                            border.width: 1
                            border.color: Qt.rgba(1, 0.231, 0.188, 0.5)
                        }
                        StrokeIcon {
                            anchors.centerIn: parent
                            name: "trash-2"
                            size: 20
                            color: "#FF453A"
                        }
                        MouseArea {
                            id: deleteMouse
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.deleteRequested()
                        }
                        PlainToolTip {
                            visible: root.enabled && (deleteMouse.containsMouse || deleteButton.activeFocus)
                            delay: 400
                            text: "Eliminar Perfil"
                        }
                        FocusRing {
                            radius: deleteButton.width / 2
                        }
                    }
                }

                Column {
                    width: parent.width
                    spacing: 8
                    PlainText {
                        text: "Nombre del perfil"
                        color: Qt.rgba(1, 1, 1, 0.8)
                        font.family: AppleTvTheme.fontFamily
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                    }
                    Rectangle {
                        width: parent.width
                        height: 50
                        radius: 14
                        color: Qt.rgba(1, 1, 1, 0.07)
                        border.width: nameField.activeFocus ? 1.5 : 1
                        border.color: nameField.activeFocus ? AppleTvTheme.lightBlue : Qt.rgba(1, 1, 1, 0.14)

                        FocusRing {
                            target: nameField
                            radius: 14
                        }

                        PlainTextField {
                            id: nameField
                            objectName: "profileNameField"
                            anchors { fill: parent; leftMargin: 16; rightMargin: 16 }
                            verticalAlignment: TextInput.AlignVCenter
                            text: root.sheet ? root.sheet.name : ""
                            onTextEdited: root.sheet.name = text
                            onAccepted: root.save()
                            hint: root.sheet ? root.sheet.nameHint : ""
                            placeholderTextColor: Qt.rgba(1, 1, 1, 0.35)
                            color: "white"
                            selectionColor: AppleTvTheme.accent
                            font.family: AppleTvTheme.fontFamily
                            font.pixelSize: 16
                            background: null
                            leftPadding: 0
                            rightPadding: 0
                        }
                    }
                }

                Column {
                    width: parent.width
                    spacing: 10
                    PlainText {
                        objectName: "profileSheetAvatarLabel"
                        text: root.sheet ? root.sheet.avatarLabel : ""
                        color: Qt.rgba(1, 1, 1, 0.8)
                        font.family: AppleTvTheme.fontFamily
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                    }
                    Flickable {
                        id: avatarRow
                        objectName: "profileAvatarRow"
                        width: parent.width
                        height: avatars.height + 16
                        contentWidth: avatars.width
                        contentHeight: height
                        flickableDirection: Flickable.HorizontalFlick
                        boundsBehavior: Flickable.StopAtBounds
                        clip: true

                        Row {
                            id: avatars
                            y: 8
                            spacing: 14
                            leftPadding: 4
                            rightPadding: 4
                            Repeater {
                                model: AvatarPresets.presets
                                ProfileAvatarChoice {
                                    required property var modelData
                                    required property int index
                                    objectName: "avatarChoice" + index
                                    preset: modelData
                                    selected: root.sheet ? root.sheet.avatarId === modelData.id : false
                                    onChosen: root.sheet.chooseAvatar(modelData.id)
                                    onActiveFocusChanged: if (activeFocus) avatarRow.reveal(this)
                                }
                            }
                        }

                        function reveal(item) {
                            const left = item.x + avatars.x
                            const right = left + item.width + 8
                            if (left < contentX)
                                contentX = Math.max(0, left - 8)
                            else if (right > contentX + width)
                                contentX = Math.min(contentWidth - width, right - width)
                        }
                    }
                }

                Rectangle {
                    objectName: "profileKidsCard"
                    width: parent.width
                    height: Math.max(64, kidsTexts.implicitHeight + 28)
                    radius: 16
                    color: root.sheet && root.sheet.isKids ? Qt.rgba(0.392, 0.824, 1, 0.14) : Qt.rgba(1, 1, 1, 0.05)
                    border.width: 1
                    border.color: root.sheet && root.sheet.isKids ? Qt.rgba(0.392, 0.824, 1, 0.45) : Qt.rgba(1, 1, 1, 0.1)
                    Behavior on color { ColorAnimation { duration: 150 } }

                    StrokeIcon {
                        id: kidsIcon
                        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                        name: "baby"
                        size: 24
                        color: root.sheet && root.sheet.isKids ? AppleTvTheme.lightBlue : "white"
                    }
                    Column {
                        id: kidsTexts
                        anchors {
                            left: kidsIcon.right; leftMargin: 14
                            right: kidsSwitch.left; rightMargin: 14
                            verticalCenter: parent.verticalCenter
                        }
                        spacing: 3
                        PlainText {
                            width: parent.width
                            text: "Perfil de Niños"
                            color: "white"
                            elide: Text.ElideRight
                            font.family: AppleTvTheme.fontFamily
                            font.pixelSize: 15
                            font.weight: Font.Bold
                        }
                        PlainText {
                            objectName: "profileKidsNote"
                            width: parent.width
                            text: root.sheet ? root.sheet.kidsNote : ""
                            color: AppleTvTheme.secondaryText
                            wrapMode: Text.Wrap
                            font.family: AppleTvTheme.fontFamily
                            font.pixelSize: 12
                        }
                    }
                    ProfileKidsSwitch {
                        id: kidsSwitch
                        objectName: "profileKidsSwitch"
                        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                        enabled: root.sheet ? root.sheet.kidsSwitchEnabled : false
                        checked: root.sheet ? root.sheet.isKids : false
                        onToggled: on => root.sheet.setKids(on)
                    }
                }

                Row {
                    id: buttons
                    width: parent.width
                    spacing: 12
                    readonly property real buttonWidth: (width - spacing) / 2
                    PillButton {
                        objectName: "profileSheetCancel"
                        width: buttons.buttonWidth
                        height: 50
                        radius: 16
                        kind: "outline"
                        text: "Cancelar"
                        onClicked: root.cancel()
                    }
                    PillButton {
                        objectName: "profileSheetSave"
                        width: buttons.buttonWidth
                        height: 50
                        radius: 16
                        kind: "solid"
                        text: "Guardar"
                        onClicked: root.save()
                    }
                }
            }
        }
    }
}
