import QtQuick
import Kavex

// Signs in a new device by the code it shows on its own sign-in screen: what the device is
// (the chips) and the code, with the button that sends it. The field and the button share a row
// from an inner width of `rowBreak` up, and are stacked below it.
Item {
    id: card

    property var devices
    property Item blurSource: null

    readonly property real padding: 24
    readonly property real innerWidth: width - 2 * padding
    readonly property real rowBreak: 480
    readonly property bool codeInRow: innerWidth >= rowBreak

    // The state can go before the view when the page closes.
    readonly property string _chosenType: devices ? devices.deviceType : ""
    readonly property bool _linking: devices ? devices.linking : false

    readonly property var _types: [
        { type: "tv", label: "Smart TV", icon: "tv" },
        { type: "tablet", label: "Tablet", icon: "tablet" },
        { type: "mobile", label: "Teléfono Móvil", icon: "smartphone" },
        { type: "desktop", label: "Computadora", icon: "laptop" },
    ]

    implicitHeight: column.implicitHeight + 2 * padding

    FrostedGlass {
        anchors.fill: parent
        blurSource: card.blurSource
        radius: 24
        tint: Qt.rgba(1, 1, 1, 0.05)
        borderColor: Qt.rgba(1, 1, 1, 0.1)
        borderWidth: 1
    }

    Column {
        id: column
        x: card.padding
        y: card.padding
        width: card.innerWidth
        spacing: 18

        Item {
            width: parent.width
            height: Math.max(badge.height, heading.implicitHeight, pill.height)

            Rectangle {
                id: badge
                anchors.verticalCenter: parent.verticalCenter
                width: 48
                height: 48
                radius: 14
                color: Qt.rgba(0, 0.478, 1, 0.18)
                border.width: 1
                border.color: Qt.rgba(0, 0.478, 1, 0.35)
                StrokeIcon {
                    anchors.centerIn: parent
                    name: "tv"
                    size: 24
                    color: AppleTvTheme.lightBlue
                }
            }
            Column {
                id: heading
                anchors {
                    left: badge.right; leftMargin: 14
                    right: pill.left; rightMargin: 12
                    verticalCenter: parent.verticalCenter
                }
                spacing: 3
                PlainText {
                    width: parent.width
                    text: "Vincular nuevo dispositivo"
                    color: "white"
                    wrapMode: Text.Wrap
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 18
                    font.weight: Font.Bold
                }
                PlainText {
                    width: parent.width
                    text: "Inicia sesión en un Smart TV, tablet o PC al instante"
                    color: AppleTvTheme.secondaryText
                    wrapMode: Text.Wrap
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 13
                }
            }
            Rectangle {
                id: pill
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: pillText.implicitWidth + 20
                height: 26
                radius: height / 2
                color: Qt.rgba(0, 0.478, 1, 0.16)
                border.width: 1
                border.color: Qt.rgba(0, 0.478, 1, 0.4)
                PlainText {
                    id: pillText
                    anchors.centerIn: parent
                    text: "Smart TV"
                    color: AppleTvTheme.lightBlue
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
            }
        }

        PlainText {
            width: parent.width
            text: "Ingresa el código que aparece en la pantalla de tu televisor o equipo para autorizar el acceso a tu cuenta sin ingresar contraseñas."
            color: AppleTvTheme.secondaryText
            wrapMode: Text.Wrap
            lineHeight: 1.2
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 14
        }

        Column {
            width: parent.width
            spacing: 10

            PlainText {
                text: "TIPO DE DISPOSITIVO:"
                color: AppleTvTheme.secondaryText
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 12
                font.weight: Font.DemiBold
                font.letterSpacing: 1.5
            }
            Flow {
                id: chips
                width: parent.width
                spacing: 8
                // Room for the chosen chip's glow on the lines of a wrapped flow.
                topPadding: 2
                bottomPadding: 2

                Repeater {
                    id: chipRepeater
                    model: card._types
                    DeviceTypeChip {
                        required property var modelData
                        required property int index
                        objectName: "deviceTypeChip_" + modelData.type
                        iconName: modelData.icon
                        label: modelData.label
                        deviceType: modelData.type
                        selected: card._chosenType === modelData.type
                        onChosen: card.devices.chooseDeviceType(modelData.type)
                        Keys.onLeftPressed: card._focusChip(index - 1)
                        Keys.onRightPressed: card._focusChip(index + 1)
                    }
                }
            }
        }

        // The field and the button are laid out by hand: one parent in both arrangements keeps
        // the Tab order (field, then button) and the typed text when the width crosses the break.
        Item {
            id: codeArea
            objectName: "deviceCodeArea"
            width: parent.width
            height: card.codeInRow ? fieldBox.height : fieldBox.height + 12 + linkButton.height

            Rectangle {
                id: fieldBox
                width: card.codeInRow ? codeArea.width - linkButton.width - 12 : codeArea.width
                height: 50
                radius: 14
                color: Qt.rgba(1, 1, 1, 0.07)
                border.width: codeField.activeFocus ? 1.5 : 1
                border.color: codeField.activeFocus ? AppleTvTheme.lightBlue : Qt.rgba(1, 1, 1, 0.14)

                FocusRing {
                    target: codeField
                    radius: 14
                }

                StrokeIcon {
                    id: codeIcon
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    name: "keyboard"
                    size: 20
                    color: AppleTvTheme.lightBlue
                }
                PlainTextField {
                    id: codeField
                    objectName: "deviceCodeField"
                    anchors {
                        left: codeIcon.right; leftMargin: 12
                        right: parent.right; rightMargin: 14
                        verticalCenter: parent.verticalCenter
                    }
                    text: card.devices ? card.devices.code : ""
                    // The state keeps the code in capitals; the cursor stays where the user was.
                    onTextEdited: {
                        const cursor = cursorPosition
                        card.devices.setCode(text)
                        cursorPosition = Math.min(cursor, length)
                    }
                    onAccepted: card.devices.link()
                    maximumLength: 8
                    font.capitalization: Font.AllUppercase
                    inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                    hint: "KVX-XXXX"
                    placeholderTextColor: Qt.rgba(1, 1, 1, 0.28)
                    color: "white"
                    selectionColor: AppleTvTheme.accent
                    font.family: "monospace"
                    font.pixelSize: 18
                    font.weight: Font.ExtraBold
                    font.letterSpacing: 3
                    background: null
                    leftPadding: 0
                    rightPadding: 0
                }
            }

            PillButton {
                id: linkButton
                objectName: "linkDeviceButton"
                x: card.codeInRow ? fieldBox.width + 12 : 0
                y: card.codeInRow ? 0 : fieldBox.height + 12
                width: card.codeInRow ? implicitWidth : codeArea.width
                height: 50
                radius: 14
                kind: "accent"
                text: "Vincular Dispositivo"
                iconName: "link"
                busy: card._linking
                enabled: !card._linking
                onClicked: card.devices.link()
            }
        }
    }

    function _focusChip(index) {
        const chip = chipRepeater.itemAt(index)
        if (chip)
            chip.forceActiveFocus(Qt.TabFocusReason)
    }
}
