import QtQuick
import Kavex

// The token method: the token field (hidden until the eye shows it), paste, the error and the
// sign-in button. Enter in the field signs in too.
Column {
    id: view

    property var loginState
    property bool revealed: false
    readonly property alias field: field

    spacing: 16

    PlainText {
        text: "ACCESO CON TOKEN"
        color: AppleTvTheme.secondaryText
        font.family: AppleTvTheme.fontFamily
        font.pixelSize: 12
        font.weight: Font.DemiBold
        font.letterSpacing: 2
    }

    Rectangle {
        width: parent.width
        height: 54
        radius: 14
        color: Qt.rgba(1, 1, 1, 0.07)
        border.width: field.activeFocus ? 1.5 : 1
        border.color: field.activeFocus ? "white" : Qt.rgba(1, 1, 1, 0.14)

        FocusRing {
            target: field
            radius: 14
        }

        StrokeIcon {
            id: keyIcon
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            name: "key"
            size: 18
            color: AppleTvTheme.secondaryText
        }

        PlainTextField {
            id: field
            objectName: "loginTokenField"
            anchors {
                left: keyIcon.right; leftMargin: 10
                right: reveal.left; rightMargin: 4
                verticalCenter: parent.verticalCenter
            }
            text: view.loginState.tokenText
            onTextEdited: view.loginState.tokenText = text
            onAccepted: view.loginState.loginWithDirectToken()
            // A token signs the account in: it stays hidden unless the user asks to see it.
            echoMode: view.revealed ? TextInput.Normal : TextInput.Password
            passwordCharacter: "•"
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            hint: "Pega tu token de acceso aquí..."
            placeholderTextColor: AppleTvTheme.secondaryText
            color: "white"
            selectionColor: AppleTvTheme.accent
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 15
            background: null
            leftPadding: 0
            rightPadding: 0
        }

        RoundGlassButton {
            id: reveal
            objectName: "loginRevealButton"
            anchors { right: paste.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
            diameter: 34
            iconSize: 17
            iconName: view.revealed ? "eye-off" : "eye"
            accessibleName: view.revealed ? "Ocultar token" : "Mostrar token"
            onClicked: view.revealed = !view.revealed
            HoverHandler { id: revealHover }
            PlainToolTip {
                visible: revealHover.hovered
                text: reveal.accessibleName
                delay: 500
            }
        }
        RoundGlassButton {
            id: paste
            objectName: "loginPasteButton"
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            diameter: 34
            iconSize: 17
            iconName: "clipboard-paste"
            accessibleName: "Pegar del portapapeles"
            onClicked: view.loginState.pasteFromClipboard()
            HoverHandler { id: pasteHover }
            PlainToolTip {
                visible: pasteHover.hovered
                text: paste.accessibleName
                delay: 500
            }
        }
    }

    Rectangle {
        objectName: "loginTokenError"
        visible: view.loginState.errorMessage.length > 0
        width: parent.width
        height: errorRow.implicitHeight + 24
        radius: 12
        color: Qt.rgba(1, 0.27, 0.23, 0.12)
        border.width: 1
        border.color: Qt.rgba(1, 0.27, 0.23, 0.35)

        Row {
            id: errorRow
            anchors { left: parent.left; right: parent.right; margins: 12; verticalCenter: parent.verticalCenter }
            spacing: 10
            StrokeIcon {
                id: alertIcon
                name: "circle-alert"
                size: 18
                color: "#FF453A"
            }
            PlainText {
                objectName: "loginTokenErrorText"
                width: parent.width - alertIcon.width - parent.spacing
                text: view.loginState.errorMessage
                wrapMode: Text.Wrap
                color: "#FF453A"
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 13
            }
        }
    }

    LoginPillButton {
        objectName: "loginSubmitButton"
        width: parent.width
        iconName: "chevron-right"
        text: "Iniciar Sesión"
        busy: view.loginState.tokenChecking
        enabled: !view.loginState.tokenChecking
        onClicked: view.loginState.loginWithDirectToken()
    }
}
