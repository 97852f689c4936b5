import QtQuick
import QtQuick.Controls.Basic
import Qt5Compat.GraphicalEffects
import Kavex

// The sign-in page. The QR session and the device code are requested as it opens and polled
// together whatever method is on show; the first that succeeds shows the welcome and the page
// closes with the signed-in user. The close button or Escape leaves with no result.
FocusScope {
    id: page
    objectName: "loginScreen"

    readonly property alias loginState: screenState
    readonly property var layout: screenState.layoutFor(width)
    readonly property bool split: layout.split

    LoginScreenState {
        id: screenState
        platform: Platform
    }

    Component.onCompleted: screenState.open()
    Keys.onEscapePressed: PageStack.close()

    Rectangle {
        anchors.fill: parent
        color: "black"
    }
    RadialGradient {
        anchors.fill: parent
        horizontalOffset: -parent.width * 0.2
        verticalOffset: -parent.height * 0.25
        horizontalRadius: parent.width * 0.9
        verticalRadius: parent.height * 1.1
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#16223A" }
            GradientStop { position: 0.45; color: "#0A0D16" }
            GradientStop { position: 1.0; color: "black" }
        }
    }

    Item {
        id: topBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        anchors { leftMargin: page.layout.outerH; rightMargin: page.layout.outerH; topMargin: 14 }
        height: 44
        z: 1

        KavexLogo {
            anchors.verticalCenter: parent.verticalCenter
            size: 28
            showWordmark: true
        }
        RoundGlassButton {
            objectName: "loginCloseButton"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            diameter: 40
            iconName: "x"
            iconSize: 20
            accessibleName: "Cerrar"
            onClicked: PageStack.close()
        }
    }

    Flickable {
        id: scroller
        anchors { left: parent.left; right: parent.right; top: topBar.bottom; bottom: parent.bottom }
        contentWidth: width
        contentHeight: Math.max(height, body.height + 2 * page.layout.outerV)
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true

        Item {
            id: body
            readonly property real available: scroller.width - 2 * page.layout.outerH
            width: Math.min(1100, available)
            height: screenState.signedIn ? success.implicitHeight : methodsLayout.implicitHeight
            x: (scroller.width - width) / 2
            y: Math.max(page.layout.outerV, (scroller.height - height) / 2)

            LoginSuccessView {
                id: success
                objectName: "loginSuccessView"
                visible: screenState.signedIn
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(460, parent.width)
                welcomeText: screenState.welcomeText
            }

            // The typed token and the chosen method live in the state, so swapping layouts at
            // the width threshold loses nothing.
            Loader {
                id: methodsLayout
                objectName: page.split ? "loginSplitLayout" : "loginNarrowLayout"
                width: parent.width
                // The method switch inside takes the keyboard as the page opens.
                focus: true
                active: !screenState.signedIn
                visible: active
                sourceComponent: page.split ? splitLayout : narrowLayout
            }
        }
    }

    Component {
        id: splitLayout
        Row {
            id: row
            spacing: 56
            readonly property real part: (width - spacing) / 11

            Column {
                id: intro
                width: row.part * 5
                anchors.verticalCenter: parent.verticalCenter
                spacing: 22

                PlainText {
                    width: parent.width
                    text: "Inicia sesión con tu\ndispositivo"
                    wrapMode: Text.Wrap
                    color: "white"
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 40
                    font.weight: Font.ExtraBold
                    lineHeight: 1.05
                }
                PlainText {
                    width: parent.width
                    text: "Usa Telegram en tu teléfono o ingresa tus credenciales de acceso para desbloquear el reproductor y todo el catálogo de KAVEX."
                    wrapMode: Text.Wrap
                    color: AppleTvTheme.secondaryText
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 16
                    lineHeight: 1.2
                }
                LoginSegmentedControl {
                    objectName: "loginMethods"
                    width: parent.width
                    focus: true
                    currentIndex: screenState.selectedMethod
                    onSelected: index => screenState.selectMethod(index)
                }
                LoginGuidanceSteps {
                    width: parent.width
                    texts: screenState.guidanceSteps
                }
                LoginHelpRow {}
            }

            LoginMethodPanel {
                id: panel
                objectName: "loginMethodPanel"
                width: row.part * 6
                height: implicitHeight
                anchors.verticalCenter: parent.verticalCenter
                loginState: screenState
                paddingH: page.layout.panelH
                paddingV: page.layout.panelV
            }
        }
    }

    Component {
        id: narrowLayout
        Column {
            spacing: 20
            readonly property real columnWidth: Math.min(width, 560)

            PlainText {
                width: parent.columnWidth
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                text: "Inicia sesión con tu dispositivo"
                wrapMode: Text.Wrap
                color: "white"
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 26
                font.weight: Font.ExtraBold
            }
            PlainText {
                width: parent.columnWidth
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                text: "Selecciona tu método preferido para desbloquear el catálogo."
                wrapMode: Text.Wrap
                color: AppleTvTheme.secondaryText
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 15
            }
            LoginSegmentedControl {
                objectName: "loginMethods"
                width: parent.columnWidth
                anchors.horizontalCenter: parent.horizontalCenter
                focus: true
                currentIndex: screenState.selectedMethod
                onSelected: index => screenState.selectMethod(index)
            }
            LoginMethodPanel {
                objectName: "loginMethodPanel"
                width: parent.columnWidth
                height: implicitHeight
                anchors.horizontalCenter: parent.horizontalCenter
                loginState: screenState
                paddingH: page.layout.panelH
                paddingV: page.layout.panelV
            }
            LoginGuidanceSteps {
                width: parent.columnWidth
                anchors.horizontalCenter: parent.horizontalCenter
                texts: screenState.guidanceSteps
            }
            LoginHelpRow { anchors.horizontalCenter: parent.horizontalCenter }
        }
    }
}
