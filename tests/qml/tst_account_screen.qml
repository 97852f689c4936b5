import QtQuick
import QtTest
import Kavex

// "Mi Perfil" on a device no service answers, so its user ends as a guest: the invitation card,
// three sections (no "Perfiles"), the section buttons switching what shows under them by click
// and by keyboard, and the column centred and at most 820 wide at 720 and wider. The signed-in
// pieces are shown records made here: the header with a failed sign-out, the profile cards and
// the history rows.
TestCase {
    id: testCase
    name: "AccountScreen"
    width: 1280
    height: 800
    when: windowShown
    visible: true

    Component {
        id: pageComponent
        ProfileScreen {}
    }

    Component {
        id: headerComponent
        AccountUserHeader { width: 672 }
    }

    Component {
        id: profilesComponent
        AccountProfilesTab { width: 672; isSignedIn: true }
    }

    Component {
        id: signalSpy
        SignalSpy {}
    }

    Component {
        id: historyComponent
        AccountHistoryTab { width: 672 }
    }

    function makePage(width, height) {
        const page = createTemporaryObject(pageComponent, testCase,
                                           { width: width, height: height || 800 })
        tryCompare(page.accountState, "isLoading", false, 10000)
        waitForRendering(page)
        return page
    }

    function shownSections(page) {
        return ["watchlistTab", "historyTab", "devicesTab", "profilesTab"]
            .filter(name => findChild(page, name).visible)
    }

    function test_guestView() {
        const page = makePage(1000)
        verify(!page.accountState.isSignedIn)
        verify(!findChild(page, "accountSkeleton").visible)
        verify(findChild(page, "accountGuestCard").visible)
        verify(!findChild(page, "accountUserHeader").visible)
        compare(findChild(page, "accountGuestTitle").text, "Tu cuenta KAVEX")
        compare(findChild(page, "accountLoginButton").text, "Iniciar Sesión")

        compare(findChild(page, "accountTab0").text, "Mi Lista (0)")
        compare(findChild(page, "accountTab1").text, "Historial (0)")
        compare(findChild(page, "accountTab2").text, "Dispositivos (0)")
        compare(findChild(page, "accountTab3"), null)
        compare(shownSections(page), ["watchlistTab"])
        compare(findChild(findChild(page, "watchlistTab"), "emptyStateTitle").text, "Tu lista está vacía")
    }

    function test_tabClickShowsItsSection_data() {
        return [
            { tag: "Historial", tab: 1, shown: "historyTab", title: "Sin reproducciones recientes" },
            { tag: "Dispositivos", tab: 2, shown: "devicesTab", title: "" },
            { tag: "Mi Lista", tab: 0, shown: "watchlistTab", title: "Tu lista está vacía" },
        ]
    }

    function test_tabClickShowsItsSection(data) {
        const page = makePage(1000)
        if (data.tab === 0)
            page.accountState.selectTab(1) // so the click changes something
        mouseClick(findChild(page, "accountTab" + data.tab))
        compare(page.accountState.selectedTab, data.tab)
        compare(shownSections(page), [data.shown])
        verify(findChild(page, "accountTab" + data.tab).selected)
        if (data.title.length > 0)
            compare(findChild(findChild(page, data.shown), "emptyStateTitle").text, data.title)
    }

    function test_keyboardMovesBetweenTabs() {
        const page = makePage(1000, 420) // the section bar starts below the fold
        tryVerify(() => findChild(page, "accountBackButton").activeFocus)
        keyClick(Qt.Key_Tab)
        verify(findChild(page, "accountLoginButton").activeFocus)
        keyClick(Qt.Key_Tab)
        const first = findChild(page, "accountTab0")
        verify(first.activeFocus)
        // Scrolled into view.
        const scroller = findChild(page, "accountScroller")
        const top = first.mapToItem(scroller, 0, 0).y
        verify(top >= 0 && top + first.height <= scroller.height, "focused tab out of view at " + top)
        keyClick(Qt.Key_Right)
        verify(findChild(page, "accountTab1").activeFocus)
        compare(page.accountState.selectedTab, 1)
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Right) // no fourth section for a guest
        verify(findChild(page, "accountTab2").activeFocus)
        compare(page.accountState.selectedTab, 2)
        keyClick(Qt.Key_Left)
        compare(page.accountState.selectedTab, 1)
        page.accountState.selectTab(0)
        keyClick(Qt.Key_Space)
        compare(page.accountState.selectedTab, 1)
    }

    function test_layout_data() {
        return [ { tag: "720", width: 720 }, { tag: "wide", width: 1280 } ]
    }

    function test_layout(data) {
        const page = makePage(data.width)
        const content = findChild(page, "accountContent")
        compare(content.width, Math.min(data.width - 48, 820))
        fuzzyCompare(content.mapToItem(page, 0, 0).x + content.width / 2, data.width / 2, 1)
        verify(content.mapToItem(page, 0, 0).x >= 24)

        // The card, its button and the section bar fill the column.
        for (const name of ["accountGuestCard", "accountLoginButton", "accountSectionTabs"]) {
            const item = findChild(page, name)
            const left = item.mapToItem(content, 0, 0).x
            fuzzyCompare(left, name === "accountLoginButton" ? 32 : 0, 0.5)
            fuzzyCompare(left + item.width, content.width - (name === "accountLoginButton" ? 32 : 0), 0.5)
        }
        // Every section's label is whole, even at 720.
        for (let i = 0; i < 3; ++i) {
            const label = findChild(findChild(page, "accountTab" + i), "accountTabLabel")
            verify(!label.truncated, label.text + " cut")
        }
        // The invitation sits 36 above the section bar, the selected section 20 under it.
        const tabs = findChild(page, "accountSectionTabs")
        const card = findChild(page, "accountGuestCard")
        const list = findChild(page, "watchlistTab")
        compare(tabs.y - (card.y + card.height), 36)
        compare(list.y - (tabs.y + tabs.height), 20)
    }

    function test_signedInHeader() {
        const header = createTemporaryObject(headerComponent, testCase, {
            user: { firstName: "Lucía", username: "", photoUrl: "" }
        })
        compare(findChild(header, "accountUserName").text, "Lucía")
        verify(!findChild(header, "accountUserHandle").visible)
        verify(!findChild(header, "accountActiveProfileRow").visible)
        verify(!findChild(header, "accountSignOutError").visible)

        header.user = { firstName: "Lucía", username: "lucia_demo", photoUrl: "" }
        header.activeProfile = { id: "p2", name: "Niños", avatar: "kids_sparkle", isKids: true }
        compare(findChild(header, "accountUserHandle").text, "@lucia_demo")
        verify(findChild(header, "accountActiveProfileRow").visible)
        compare(findChild(header, "accountActiveProfileName").text, "Niños")

        // Signing out: the button waits; a failure shows under it until dismissed.
        const signOut = findChild(header, "accountSignOutButton")
        header.signingOut = true
        verify(signOut.busy)
        verify(!signOut.enabled)
        header.signingOut = false
        header.signOutError = "No se pudo cerrar la sesión."
        const error = findChild(header, "accountSignOutError")
        verify(error.visible)
        compare(findChild(header, "accountSignOutErrorText").color, Qt.color("#FF453A"))
        tryVerify(() => error.y >= signOut.y + signOut.height, 1000, "the reason is not under the button")
        const dismissed = createTemporaryObject(signalSpy, testCase,
                                                { target: header, signalName: "dismissErrorClicked" })
        mouseClick(findChild(header, "accountSignOutErrorDismiss"))
        compare(dismissed.count, 1)
    }

    function test_profileCards() {
        const profiles = [
            { id: "p1", name: "Lucía", avatar: "amun_cyan", isKids: false },
            { id: "p2", name: "Niños", avatar: "kids_sparkle", isKids: true },
            { id: "p3", name: "Invitado", avatar: "horus_gold", isKids: false },
        ]
        const tab = createTemporaryObject(profilesComponent, testCase,
                                          { profiles: profiles, activeProfileId: "p3" })
        compare(findChild(tab, "profilesCountText").text,
                "3 de 5 perfiles creados. Cada uno mantiene su propia lista, historial y recomendaciones.")
        const cards = Array.from(tab.children)
            .filter(child => child.objectName === "accountProfileCard")
        compare(cards.map(card => findChild(card, "accountProfileCaption").text),
                ["Perfil estándar", "Solo contenido animado e infantil", "Perfil actualmente en uso"])
        compare(cards.map(card => findChild(card, "activeProfileTag").visible), [false, false, true])
        compare(cards.map(card => findChild(card, "activateProfileButton").visible), [true, true, false])

        const activated = createTemporaryObject(signalSpy, testCase,
                                                { target: tab, signalName: "activateProfile" })
        mouseClick(findChild(cards[1], "activateProfileButton"))
        compare(activated.count, 1)
        compare(activated.signalArguments[0][0].id, "p2")

        // The marks follow the active id.
        tab.activeProfileId = "p2"
        compare(findChild(cards[1], "accountProfileCaption").text, "Perfil actualmente en uso")
        verify(findChild(cards[2], "activateProfileButton").visible)
    }

    function test_historyRows() {
        const entries = [
            { title: "Los Hijos del Volcán", episodeTitle: "T1 E3", bannerUrl: "", imageUrl: "",
              progress: 0.5 },
            { title: "La Ciudad Sumergida", episodeTitle: "", bannerUrl: "", imageUrl: "",
              progress: 1.4 },
        ]
        const tab = createTemporaryObject(historyComponent, testCase,
                                          { entries: entries, detailOf: entry => entry.title + " detalle" })
        verify(!findChild(tab, "historyEmpty").visible)
        compare(findChild(tab, "historyHeading").text, "Actividad reciente (2)")
        const rows = Array.from(findChild(tab, "historyRow").parent.children)
            .filter(child => child.objectName === "historyRow")
        compare(rows.map(row => findChild(row, "historyTitle").text),
                ["Los Hijos del Volcán", "La Ciudad Sumergida"])
        compare(rows.map(row => findChild(row, "historyEpisode").visible), [true, false])
        compare(findChild(rows[0], "historyDetail").text, "Los Hijos del Volcán detalle")
        // The bar fills to the progress, never past the picture.
        const track = findChild(rows[0], "historyProgressTrack")
        compare(findChild(rows[0], "historyProgressFill").width, track.width * 0.5)
        compare(findChild(rows[1], "historyProgressFill").width, track.width)

        const cleared = createTemporaryObject(signalSpy, testCase,
                                                { target: tab, signalName: "clearClicked" })
        const clear = findChild(tab, "clearHistoryButton")
        mouseClick(clear)
        clear.forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(cleared.count, 2)

        tab.entries = []
        verify(findChild(tab, "historyEmpty").visible)
        verify(!clear.visible)
    }
}
