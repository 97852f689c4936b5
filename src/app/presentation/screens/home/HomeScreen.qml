import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Kavex

// The first page of the app: the tabs (home shelves, then the movie, series and anime
// catalogues) under the frosted top bar, with the bottom tab bar on compact windows. While the
// home catalogue loads the splash shows and neither bar does. Bodies cross-fade over 350 ms;
// switching between the three catalogue tabs keeps one catalogue view, which starts over.
// Keyboard: Up from the top of the content reaches the top bar and Down from the bar the content;
// changing tabs from the bar leaves the keyboard on the bar.
FocusScope {
    id: screen
    objectName: "homeScreen"

    readonly property alias homeState: homeState
    readonly property var layout: homeState.layout(width)
    readonly property bool compact: layout.compact
    readonly property var tabs: homeState.tabs
    readonly property bool catalogTab: homeState.selectedTab > 0
    readonly property bool barsShown: !homeState.isLoading
    // While the keyboard is on a bar, a body that comes into sight does not take it from there.
    readonly property bool _keysInBar: topBar.activeFocus || bottomBar.activeFocus
    // The home tab is filled and its first row of posters decoded; benchmarks and end-to-end
    // tests wait on it, and the shelves further down and the billboard's other pages wait for
    // it. Checked before every frame, and a few times a second, only until it holds.
    property bool firstRowReady: false
    // Not while a page covers the home: its posters count only once they can be seen.
    readonly property bool _awaitingFirstRow: !screen.firstRowReady && !homeState.isLoading
                                              && !screen.catalogTab && screen.visible
                                              && homeState.errorMessage.length === 0
    // The catalogue tab last shown; the home tab leaves the catalogue as it was.
    property int catalogIndex: 1

    // One page body; it fades in and out as it becomes the one shown.
    component Body: FocusScope {
        property bool shown: false
        anchors.fill: parent
        opacity: shown ? 1 : 0
        visible: opacity > 0
        enabled: shown
        Behavior on opacity { NumberAnimation { duration: 350; easing.type: Easing.InOutQuad } }
    }

    HomeScreenState { id: homeState }
    Component.onCompleted: {
        homeState.start()
        forceActiveFocus()
    }
    StackView.onActivated: forceActiveFocus()

    Item {
        id: body
        anchors.fill: parent
        // Lifted cards and scrolled rows stay inside the page, off the window's title bar.
        clip: true

        Body {
            objectName: "homeSplash"
            shown: !screen.catalogTab && homeState.isLoading
            HomeSplash {
                anchors.fill: parent
                pictureSize: screen.layout.splashSize
                logoSize: screen.layout.logoSize
            }
        }

        Body {
            objectName: "homeError"
            shown: !screen.catalogTab && !homeState.isLoading && homeState.errorMessage.length > 0
            focus: shown && !screen._keysInBar
            ServiceErrorView {
                objectName: "homeErrorView"
                anchors.fill: parent
                focus: true
                message: homeState.errorMessage
                onRetry: homeState.reload()
            }
        }

        Body {
            id: contentBody
            objectName: "homeContent"
            shown: !screen.catalogTab && !homeState.isLoading && homeState.errorMessage.length === 0
            focus: shown && !screen._keysInBar

            HomeShelves {
                id: shelves
                anchors.fill: parent
                focus: true
                homeState: homeState
                layout: screen.layout
                firstScreenLoaded: screen.firstRowReady
                onRefresh: homeState.reload()
                onLeaveUp: topBar.focusFirst()
            }
            HomePullIndicator {
                objectName: "homePullIndicator"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 76 + Math.min(shelves.pullDistance, shelves.pullThreshold) * 0.5
                progress: shelves.pullDistance / shelves.pullThreshold
                visible: shelves.pullDistance > 2
            }
        }

        Body {
            id: catalogBody
            objectName: "homeCatalog"
            shown: screen.catalogTab
            focus: shown && !screen._keysInBar

            // Made the first time a catalogue tab opens, then kept.
            Loader {
                id: catalog
                anchors.fill: parent
                active: false
                focus: true
                sourceComponent: CategoryCatalogView {
                    focus: true
                    onLeaveUp: topBar.focusFirst()
                    type: screen.tabs[screen.catalogIndex].type
                    title: screen.tabs[screen.catalogIndex].label
                    onItemTap: item => homeState.openDetail(item)
                }
            }
        }
    }

    // A decoded poster asks for a frame, and the window's GUI thread may then wait out a slow
    // frame of the renderer before any timer runs: the check before the frame sees it at once.
    Connections {
        target: screen.Window.window
        enabled: screen._awaitingFirstRow
        function onAfterAnimating() { screen.firstRowReady = shelves.firstRowDecoded() }
    }
    Timer {
        interval: 50
        repeat: true
        running: screen._awaitingFirstRow
        onTriggered: screen.firstRowReady = shelves.firstRowDecoded()
    }

    Connections {
        target: homeState
        function onIsLoadingChanged() {
            if (homeState.isLoading)
                screen.firstRowReady = false
        }
        function onSelectedTabChanged() {
            // A tab chosen from a bar keeps the keyboard there, to go on to the next tab.
            const fromBar = screen._keysInBar
            if (homeState.selectedTab > 0) {
                screen.catalogIndex = homeState.selectedTab
                catalog.active = true
                if (!fromBar)
                    catalogBody.forceActiveFocus()
            } else if (!fromBar) {
                contentBody.forceActiveFocus()
            }
        }
    }

    // Down from a bar: into the tab's content.
    function focusContent() {
        if (screen.catalogTab) {
            if (catalog.item)
                catalog.item.focusFirst()
        } else if (!shelves.focusFirst()) {
            contentBody.forceActiveFocus(Qt.TabFocusReason)
        }
    }

    GlassNavigationBar {
        id: topBar
        objectName: "homeTopBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: implicitHeight
        visible: screen.barsShown
        selectedIndex: homeState.selectedTab
        user: homeState.currentUser
        isCompact: screen.compact
        tabs: screen.tabs
        blurSource: body
        scrolled: screen.catalogTab ? (catalog.item !== null && catalog.item.grid.offset > 8)
                                    : shelves.contentY - shelves.originY > 8
        onTabSelected: index => homeState.selectTab(index)
        onSearch: homeState.openSearch()
        onProfile: homeState.openProfile()
        onLogin: homeState.openLogin()
        onLeaveDown: screen.focusContent()
    }

    GlassBottomNavigationBar {
        id: bottomBar
        objectName: "homeBottomBar"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: implicitHeight
        visible: screen.barsShown && screen.compact
        selectedIndex: homeState.selectedTab
        tabs: screen.tabs
        blurSource: body
        onTabSelected: index => homeState.selectTab(index)
    }
}
