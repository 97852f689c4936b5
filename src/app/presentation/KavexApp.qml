import QtQuick
import QtQuick.Controls.Basic
import Kavex

// The root of the window: the page stack inside the window frame, on the dark theme.
// Scrolling follows one rule everywhere: no scroll bars are drawn and a mouse drag scrolls like
// a touch drag (Flickable's default), so no view adds a ScrollBar.
//
// The window clears to the page colour (black), so no full-window background is drawn under the
// pages: each would be painted again on every frame for nothing.
Item {
    id: app

    AppWindowFrame {
        id: frame
        anchors.fill: parent

        StackView {
            id: pages
            objectName: "pageStack"
            anchors.fill: parent
            focus: true
            initialItem: Platform.configError.length > 0 ? configErrorPage : homePage
            Component.onCompleted: PageStack.attach(pages)
        }
    }

    Component {
        id: homePage
        HomeScreen {}
    }
    Component {
        id: configErrorPage
        ConfigErrorPage { message: Platform.configError }
    }
}
