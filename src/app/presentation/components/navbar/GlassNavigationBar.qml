import QtQuick
import Kavex

// The home screen's top bar, 72 high, over the content: the tab pill in the middle on wide
// windows, and at the right the search button and either the sign-in button or the account's
// avatar. The frosted parts blur `blurSource`, the content below the bar. Down on any of its
// controls asks for the page below (`leaveDown`).
//
//     GlassNavigationBar { selectedIndex: tab; user: currentUser; isCompact: compact
//                          onTabSelected: index => select(index); onSearch: openSearch() }
FocusScope {
    id: bar

    property int selectedIndex: 0
    // UserProfile value, or null for a guest.
    property var user: null
    property bool isCompact: false
    property var tabs: []
    property Item blurSource: null
    // The page below has scrolled under the bar: a darker backdrop keeps the bar readable.
    property bool scrolled: false

    readonly property real sideMargin: isCompact ? 16 : 28
    readonly property bool signedIn: user !== null && user !== undefined

    signal tabSelected(int index)
    signal search()
    signal profile()
    signal login()
    signal leaveDown()

    // Gives the keyboard to the tab pill, or to the first button where the pill is hidden.
    function focusFirst() {
        if (pill.visible)
            pill.forceActiveFocus(Qt.TabFocusReason)
        else
            searchButton.forceActiveFocus(Qt.TabFocusReason)
    }

    implicitHeight: 72
    Keys.onDownPressed: bar.leaveDown()

    // A soft shade under the bar keeps its buttons readable over bright pictures.
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.55) }
            GradientStop { position: 1; color: "transparent" }
        }
    }
    // One grab of what lies under the whole bar, read by all its frosted panes: the billboard
    // slides under the bar every few seconds, and one offscreen pass a frame costs less than one
    // for each pane.
    BackdropGrab {
        id: sharedBackdrop
        anchors.fill: parent
        blurSource: bar.blurSource
        grabbing: GraphicsInfo.api !== GraphicsInfo.Software && !covered.elapsed
        // As deep as the pane with the widest blur, the scrolled backdrop, reads.
        levels: scrolledBackdrop.levelsRead
    }
    HiddenForAWhile {
        id: covered
        target: bar
    }
    FrostedGlass {
        id: scrolledBackdrop
        objectName: "navScrolledBackdrop"
        anchors.fill: parent
        blurSource: bar.blurSource
        sharedGrab: sharedBackdrop
        blurRadius: 30
        tint: Qt.rgba(0, 0, 0, 0.72)
        borderWidth: 0
        opacity: bar.scrolled ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 0.8
        color: Qt.rgba(1, 1, 1, 0.1)
        opacity: bar.scrolled ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 220 } }
    }

    KavexLogo {
        id: logo
        objectName: "navLogo"
        anchors { left: parent.left; leftMargin: bar.sideMargin; verticalCenter: parent.verticalCenter }
        size: 30
        showWordmark: !bar.isCompact
    }

    NavTabPill {
        id: pill
        objectName: "navTabPill"
        visible: !bar.isCompact
        anchors.centerIn: parent
        tabs: bar.tabs
        selectedIndex: bar.selectedIndex
        blurSource: bar.blurSource
        sharedGrab: sharedBackdrop
        // Centred, it keeps clear of the sides' widest part.
        maximumWidth: Math.max(120, bar.width - 2 * (Math.max(logo.width, actions.width) + bar.sideMargin + 16))
        onTabSelected: index => bar.tabSelected(index)
    }

    Row {
        id: actions
        anchors { right: parent.right; rightMargin: bar.sideMargin; verticalCenter: parent.verticalCenter }
        spacing: 10

        NavGlassButton {
            id: searchButton
            objectName: "homeSearchButton"
            iconName: "search"
            blurSource: bar.blurSource
            sharedGrab: sharedBackdrop
            Accessible.name: "Buscar"
            onClicked: bar.search()
        }
        NavGlassButton {
            objectName: "homeSignInButton"
            visible: !bar.signedIn
            iconName: "qr-code"
            label: bar.isCompact ? "" : "Iniciar Sesión"
            iconSize: bar.isCompact ? 17 : 15
            blurSource: bar.blurSource
            sharedGrab: sharedBackdrop
            Accessible.name: "Iniciar Sesión"
            onClicked: bar.login()
        }
        NavUserButton {
            objectName: "homeUserButton"
            visible: bar.signedIn
            user: bar.user
            isCompact: bar.isCompact
            blurSource: bar.blurSource
            onClicked: bar.profile()
        }
    }
}
