import QtQuick
import QtTest
import Kavex

// The home screen's frame: which bars show at which width, the tabs switching bodies through
// both bars while one catalogue view is kept, the top bar's sign-in and account buttons, and the
// keyboard between the bar and the bodies.
// No service is configured here, so the home catalogue loads empty at once.
TestCase {
    id: testCase
    name: "HomeScreen"
    width: 1000
    height: 700
    when: windowShown
    visible: true

    Component {
        id: homeComponent
        HomeScreen {}
    }

    Component {
        id: barComponent
        GlassNavigationBar {
            width: 900
            tabs: [{ label: "Inicio", icon: "house" }, { label: "Películas", icon: "clapperboard" }]
        }
    }

    function makeHome(width) {
        const home = createTemporaryObject(homeComponent, testCase, { width: width, height: 700 })
        tryCompare(home.homeState, "isLoading", false)
        return home
    }

    function test_barsFollowTheWidth_data() {
        return [
            { tag: "720 is wide", width: 720, compact: false },
            { tag: "719 is compact", width: 719, compact: true },
        ]
    }

    function test_barsFollowTheWidth(data) {
        const home = makeHome(data.width)
        const top = findChild(home, "homeTopBar")
        const bottom = findChild(home, "homeBottomBar")
        verify(top.visible)
        compare(top.height, 72)
        compare(findChild(home, "navTabPill").visible, !data.compact)
        compare(bottom.visible, data.compact)
        if (data.compact)
            compare(bottom.height, 60)
        // A guest: the sign-in button, with its text only on wide windows.
        const signIn = findChild(home, "homeSignInButton")
        verify(signIn.visible)
        compare(signIn.label, data.compact ? "" : "Iniciar Sesión")
        verify(!findChild(home, "homeUserButton").visible)
        // With no data at all the content is only its bottom space.
        tryCompare(findChild(home, "homeContent"), "opacity", 1)
        compare(findChild(home, "homeBottomSpace").height, data.compact ? 96 : 32)
    }

    function test_tabsKeepOneCatalogueView() {
        const home = makeHome(700)
        const tab1 = findChild(home, "bottomTab1")
        tryVerify(() => tab1.x > 0) // laid out once the bar shows
        mouseClick(tab1)
        compare(home.homeState.selectedTab, 1)
        const catalog = findChild(home, "categoryCatalogView")
        verify(catalog)
        compare(catalog.type, "movie")
        compare(catalog.title, "Películas")
        tryCompare(findChild(home, "homeCatalog"), "opacity", 1)
        tryCompare(findChild(home, "homeContent"), "visible", false)

        mouseClick(findChild(home, "bottomTab2"))
        compare(findChild(home, "categoryCatalogView"), catalog)
        compare(catalog.type, "series")
        compare(catalog.catalogState.heading, "Series")
        compare(catalog.catalogState.selectedGenre, "Todos")

        // Back home through the top bar on a wide window: the catalogue stays as it was.
        home.width = 1000
        const tab0 = findChild(home, "navTab0")
        const tab3 = findChild(home, "navTab3")
        tryVerify(() => tab3.x > tab0.x)
        mouseClick(tab0)
        compare(home.homeState.selectedTab, 0)
        tryCompare(findChild(home, "homeContent"), "opacity", 1)
        compare(catalog.type, "series")
        mouseClick(tab3)
        compare(catalog.type, "anime")
    }

    function test_signInOrAccountButton() {
        const bar = createTemporaryObject(barComponent, testCase)
        let signIn = 0, profile = 0
        bar.login.connect(() => ++signIn)
        bar.profile.connect(() => ++profile)
        const signInButton = findChild(bar, "homeSignInButton")
        verify(signInButton.visible)
        mouseClick(signInButton)
        compare(signIn, 1)

        bar.user = { firstName: "Ana", photoUrl: "", username: "ana" }
        verify(!signInButton.visible)
        const userButton = findChild(bar, "homeUserButton")
        verify(userButton.visible)
        // No viewer profile is active: the account's own picture stands in.
        verify(findChild(bar, "navAccountAvatar").visible)
        verify(!findChild(bar, "navKidsBadge").visible)
        mouseClick(userButton)
        compare(profile, 1)
    }

    // The arrows on the tab pill change tabs and leave the keyboard there, though each change
    // brings another body into sight; Down goes into the body, Enter presses a bar's button.
    function test_tabPillKeepsTheKeyboard() {
        const home = makeHome(1000)
        const bar = findChild(home, "homeTopBar")
        const pill = findChild(home, "navTabPill")
        tryVerify(() => pill.visible && pill.width > 0)
        pill.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Right)
        compare(home.homeState.selectedTab, 1)
        verify(pill.activeFocus)
        keyClick(Qt.Key_Right)
        compare(home.homeState.selectedTab, 2)
        verify(pill.activeFocus)
        keyClick(Qt.Key_Down)
        verify(!bar.activeFocus)
        verify(findChild(home, "categoryCatalogView").activeFocus)

        pill.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Left)
        keyClick(Qt.Key_Left)
        compare(home.homeState.selectedTab, 0)
        verify(pill.activeFocus)
        keyClick(Qt.Key_Down)
        verify(!bar.activeFocus)
        verify(findChild(home, "homeContent").activeFocus)
    }

    function test_barButtonsByKeys() {
        const bar = createTemporaryObject(barComponent, testCase)
        let searches = 0, downs = 0
        bar.search.connect(() => ++searches)
        bar.leaveDown.connect(() => ++downs)
        const search = findChild(bar, "homeSearchButton")
        search.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_Return)
        compare(searches, 2)
        keyClick(Qt.Key_Tab)
        verify(findChild(bar, "homeSignInButton").activeFocus)
        keyClick(Qt.Key_Down)
        compare(downs, 1)
        bar.focusFirst()
        verify(findChild(bar, "navTabPill").activeFocus)
    }
}
