import QtQuick
import Qt5Compat.GraphicalEffects
import Kavex

// The dark glass stage that holds the selected method's view. Switching cross-fades the views
// over 300 ms and the stage follows the new view's height.
Item {
    id: panel

    property var loginState
    property real paddingH: 36
    property real paddingV: 36
    readonly property real innerWidth: width - 2 * paddingH
    readonly property var views: [qrView, codeView, tokenView]
    readonly property Item currentView: views[loginState.selectedMethod]
    readonly property alias tokenView: tokenView

    implicitHeight: currentView.implicitHeight + 2 * paddingV
    Behavior on implicitHeight { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }

    RectangularGlow {
        anchors.fill: parent
        anchors.topMargin: 10
        anchors.bottomMargin: -10
        glowRadius: 30
        spread: 0.05
        cornerRadius: 28 + glowRadius
        color: Qt.rgba(0, 0, 0, 0.55)
    }
    Rectangle {
        anchors.fill: parent
        radius: 28
        color: Qt.rgba(0.09, 0.09, 0.11, 0.78)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.12)
    }

    component FadingView: Item {
        property int method
        readonly property bool current: panel.loginState.selectedMethod === method
        x: panel.paddingH
        y: panel.paddingV
        width: panel.innerWidth
        opacity: current ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            NumberAnimation { duration: 300; easing.type: current ? Easing.OutCubic : Easing.InCubic }
        }
    }

    FadingView {
        id: qrView
        objectName: "qr_hero"
        method: 0
        implicitHeight: qrContent.implicitHeight
        LoginQrView { id: qrContent; width: parent.width; loginState: panel.loginState }
    }
    FadingView {
        id: codeView
        objectName: "code_hero"
        method: 1
        implicitHeight: codeContent.implicitHeight
        LoginCodeView { id: codeContent; width: parent.width; loginState: panel.loginState }
    }
    FadingView {
        id: tokenView
        objectName: "token_hero"
        method: 2
        implicitHeight: tokenContent.implicitHeight
        readonly property alias field: tokenContent.field
        LoginTokenView { id: tokenContent; width: parent.width; loginState: panel.loginState }
    }
}
