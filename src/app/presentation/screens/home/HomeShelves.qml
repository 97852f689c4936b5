import QtQuick
import QtQuick.Window
import Kavex

// The home tab's content: the kids banner, the billboard, "Continuar viendo" and the poster
// shelves, in one vertical page that is always draggable so that pulling it down past the top
// refreshes the catalogue. It runs under the top bar; the billboard fills that space.
//
// Keyboard: Tab walks the banner's button, the billboard's buttons, and each shelf's "Ver todo"
// and row (one stop each); Up and Down move between the kids banner, the billboard and the rows,
// onto the card nearest to where the keyboard was; with nothing of the page focused they scroll
// it. Up past the first part asks for the top bar (`leaveUp`).
Flickable {
    id: page
    objectName: "homeShelves"

    required property HomeScreenState homeState
    property var layout: ({ compact: false, shelfGap: 16, bottomSpace: 32 })
    // Whether the pictures of the first screenful are in: until then only what is in sight is
    // built and fetched (the shelves a screen below, the billboard's other pages), since the
    // loader serves the newest request first and these would otherwise go before it.
    property bool firstScreenLoaded: true
    // How far the page must be pulled past its top to refresh.
    property real pullThreshold: 80
    readonly property real pullDistance: Math.max(0, originY - contentY)
    readonly property bool heroShown: billboard.visible

    signal refresh()
    signal leaveUp()

    // A poster shelf made when it first comes within a screen of sight, then kept: the shelves
    // further down neither build their cards nor fetch their posters before the user nears them,
    // so the first screenful gets the network and the decoder first. Until made it holds the
    // shelf's height.
    component LazyShelf: Item {
        id: lazy

        property string title
        property var items: []
        property bool isTop10: false
        // The tab "Ver todo" opens; 0 for none.
        property int seeAllTab: 0
        readonly property bool hasItems: items !== undefined && items !== null && items.length > 0
        readonly property var shelfLayout: ShelfLayout.mediaShelf(page.Window.width > 0 ? page.Window.width : page.width)
        readonly property real cardHeight: shelfLayout.cardHeight
        readonly property Item shelf: loader.item
        property bool wanted: false
        // Where the keyboard asked to land before the shelf was made.
        property real _pendingX: NaN

        function focusNear(sceneX) {
            if (shelf)
                return shelf.row.focusNear(sceneX)
            _pendingX = sceneX
            wanted = true
            return true
        }

        // Read when asked rather than bound: a binding could still hold its value from before
        // the change that asks.
        function _wantIfNear() {
            const top = (parent ? parent.y : 0) + y - page.contentY
            if (hasItems && top < page.height * (page.firstScreenLoaded ? 1.5 : 1))
                wanted = true
        }

        width: page.width
        visible: hasItems
        // A shelf just made has no height until its own layout has run: the placeholder's
        // height stays until then, so that the shelves below do not move up into sight for a
        // pass and get made too.
        height: !hasItems ? 0 : loader.item && loader.item.height > 0 ? loader.item.height
              : 2 * shelfLayout.headerMargin + Math.ceil(shelfLayout.titleSize * 1.25) + cardHeight + 20

        Loader {
            id: loader
            width: parent.width
            active: lazy.wanted
            onLoaded: {
                if (!isNaN(lazy._pendingX))
                    Qt.callLater(() => {
                        const x = lazy._pendingX
                        lazy._pendingX = NaN
                        if (lazy.shelf)
                            lazy.shelf.row.focusNear(x)
                    })
            }
            sourceComponent: MediaShelf {
                title: lazy.title
                items: lazy.items
                isTop10: lazy.isTop10
                seeAllVisible: lazy.seeAllTab > 0
                onSeeAll: page.homeState.selectTab(lazy.seeAllTab)
                onItemTap: item => page.homeState.openDetail(item)
            }
        }
    }

    // Shelves are made once they are placed near sight: asked after the columns lay out (a shelf
    // whose list has just come still stands where the empty shelves above it left it until
    // then), and as the page scrolls or grows.
    function _makeShelvesNear() {
        for (const shelf of [forYou, top10, movies, series, anime])
            shelf._wantIfNear()
    }
    // A list that comes lays the columns out over more than one pass of the same polish; the
    // shelves are asked once, after the passes, when the places have settled: at the next turn
    // of the event loop, not after a delay, which a slow frame of the renderer holding the GUI
    // thread would stretch and every later layout change would put off again.
    Timer {
        id: shelvesPlaced
        interval: 0
        onTriggered: page._makeShelvesNear()
    }
    onContentYChanged: _makeShelvesNear()
    onHeightChanged: _makeShelvesNear()
    onFirstScreenLoadedChanged: _makeShelvesNear()

    // Whether every poster in sight on the first poster shelf has been decoded (or has no
    // picture to show).
    function firstRowDecoded() {
        // Whether a shelf has items, not whether it is visible: the whole page is invisible
        // for the first frame of its fade-in.
        const lazy = [forYou, top10, movies, series, anime].find(s => s.hasItems)
        if (!lazy)
            return true
        const shelf = lazy.shelf
        if (!shelf)
            return false
        const list = shelf.row.list
        const cells = list.contentItem.children
        let inSight = 0
        for (let i = 0; i < cells.length; ++i) {
            const cell = cells[i]
            if (!cell.visible || cell.x + cell.width < list.contentX || cell.x > list.contentX + list.width)
                continue
            const poster = _findByName(cell, "poster")
            if (!poster)
                continue
            ++inSight
            const image = poster.item
            if (image && image.status !== undefined && image.status !== KavexNetworkImageState.Ready
                    && image.status !== KavexNetworkImageState.Error)
                return false
        }
        return inSight > 0
    }

    function _findByName(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = _findByName(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    // Keeps the keyboard's focus in sight as Tab walks through the cards.
    function _reveal(item) {
        if (!item || !item.visible)
            return
        for (let p = item; p; p = p.parent) {
            if (p === content) {
                const r = item.mapToItem(content, 0, 0, item.width, item.height)
                const top = r.y - 90
                const bottom = r.y + r.height + 40 - page.height
                if (top < contentY)
                    contentY = Math.max(0, top)
                else if (bottom > contentY)
                    contentY = Math.min(Math.max(0, contentHeight - height), bottom)
                return
            }
        }
    }

    contentWidth: width
    contentHeight: content.height
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragAndOvershootBounds
    pixelAligned: true

    onDragEnded: if (pullDistance >= pullThreshold) page.refresh()

    // Arrow and page keys scroll the page when no card has the focus.
    function _scrollBy(pixels) {
        contentY = Math.max(originY, Math.min(originY + Math.max(0, contentHeight - height), contentY + pixels))
    }

    function _isWithin(item, ancestor) {
        for (let it = item; it; it = it.parent) {
            if (it === ancestor)
                return true
        }
        return false
    }

    // The parts Up and Down move between, top to bottom, each with focusNear(sceneX).
    readonly property var _sections: [kidsBanner, billboard, continueWatching, forYou, top10, movies,
                                      series, anime]

    function _focusSection(section, sceneX) {
        if (section === kidsBanner)
            return kidsBanner.takeFocus()
        if (section === billboard)
            return billboard.focusCurrentPage()
        if (section === continueWatching)
            return continueWatching.row.focusNear(sceneX)
        return section.focusNear(sceneX)
    }

    // Moves the keyboard to the next part in `step`'s direction that is shown; false when the
    // focus is in none of them or there is none that way.
    function _moveSection(step) {
        const holder = page.Window.activeFocusItem
        const from = _sections.findIndex(section => page._isWithin(holder, section))
        if (from < 0)
            return false
        const centre = holder.mapToItem(null, holder.width / 2, 0).x
        for (let i = from + step; i >= 0 && i < _sections.length; i += step) {
            const section = _sections[i]
            if (section.visible && section.height > 0 && _focusSection(section, centre))
                return true
        }
        if (step < 0)
            page.leaveUp()
        return true
    }

    // Gives the keyboard to the first part shown.
    function focusFirst() {
        for (const section of _sections) {
            if (section.visible && section.height > 0 && _focusSection(section, page.width / 2))
                return true
        }
        return false
    }

    Keys.onUpPressed: if (!_moveSection(-1)) _scrollBy(-120)
    Keys.onDownPressed: if (!_moveSection(1)) _scrollBy(120)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_PageDown || event.key === Qt.Key_PageUp) {
            _scrollBy((event.key === Qt.Key_PageDown ? 1 : -1) * (height - 120))
            event.accepted = true
        }
    }

    Connections {
        target: page.Window.window
        function onActiveFocusItemChanged() { page._reveal(page.Window.activeFocusItem) }
    }
    // A shelf that comes or goes above the keyboard's card (the "Continuar viendo" of a title
    // just watched) moves it; the page follows.
    onContentHeightChanged: if (KeyboardFocus.active) Qt.callLater(() => page._reveal(page.Window.activeFocusItem))

    Column {
        id: content
        width: page.width
        onPositioningComplete: shelvesPlaced.restart()

        // Under the top bar when no billboard fills that space.
        Item {
            width: 1
            height: page.homeState.isKids || !page.heroShown ? 84 : 0
        }

        HomeKidsBanner {
            id: kidsBanner
            objectName: "homeKidsBanner"
            visible: page.homeState.isKids
            x: page.layout.compact ? 16 : 24
            width: page.width - 2 * x
            height: visible ? implicitHeight + 20 : 0
            onChange: page.homeState.openProfilePicker()
        }

        HeroBillboard {
            id: billboard
            objectName: "homeBillboard"
            width: page.width
            height: implicitHeight
            items: page.homeState.heroItems
            hiddenPagesWait: !page.firstScreenLoaded
            onPlay: item => page.homeState.openDetail(item)
            onInfo: item => page.homeState.openDetail(item)
        }

        // Everything under the billboard, drawn through `belowInSight`.
        Column {
            id: below
            width: page.width
            onPositioningComplete: shelvesPlaced.restart()

            ContinueWatchingShelf {
                id: continueWatching
                objectName: "homeContinueWatching"
                width: page.width
                items: page.homeState.isSignedIn ? page.homeState.continueWatching : []
                onResume: entry => page.homeState.resumeFromHistory(entry)
                onRemove: entry => page.homeState.removeFromHistory(entry)
            }
            Item { width: 1; height: 8; visible: continueWatching.visible }

            LazyShelf {
                id: forYou
                objectName: "homeForYouShelf"
                title: page.homeState.shelfTitles.forYou
                items: page.homeState.isSignedIn ? page.homeState.recommendations : []
            }
            Item { width: 1; height: page.layout.shelfGap; visible: forYou.visible }

            LazyShelf {
                id: top10
                objectName: "homeTop10Shelf"
                title: page.homeState.shelfTitles.top10
                items: page.homeState.top10Items
                isTop10: true
            }
            Item { width: 1; height: page.layout.shelfGap; visible: top10.visible }

            LazyShelf {
                id: movies
                objectName: "homeMoviesShelf"
                title: page.homeState.shelfTitles.movies
                items: page.homeState.movies
                seeAllTab: 1
            }
            Item { width: 1; height: page.layout.shelfGap; visible: movies.visible }

            LazyShelf {
                id: series
                objectName: "homeSeriesShelf"
                title: page.homeState.shelfTitles.series
                items: page.homeState.series
                seeAllTab: 2
            }
            Item { width: 1; height: page.layout.shelfGap; visible: series.visible }

            LazyShelf {
                id: anime
                objectName: "homeAnimeShelf"
                title: page.homeState.shelfTitles.anime
                items: page.homeState.anime
                seeAllTab: 3
            }

            Item {
                objectName: "homeBottomSpace"
                width: 1
                height: page.layout.bottomSpace
            }
        }
    }

    // The shelves stand still while the billboard above them slides every few seconds, so the
    // part of them in sight is drawn from one texture, redrawn only when something in them
    // changes or the page scrolls. A frame of the slide then copies that texture once instead
    // of drawing every card's shadow, layers and text again. The texture starts a little above
    // the shelves so that a lifted card's top is in it, and keeps to whole pixels so that text
    // stays sharp.
    ShaderEffectSource {
        id: belowInSight
        objectName: "belowInSight"

        readonly property real belowTop: below.y - page.contentY
        readonly property real sightTop: Math.max(0, Math.floor(belowTop) - 24)

        parent: page
        y: sightTop
        width: page.width
        height: Math.max(0, page.height - sightTop)
        visible: width > 0 && height > 0 && below.height > 0
        // No source, no texture, while the page stays covered.
        sourceItem: covered.elapsed ? null : below
        sourceRect: Qt.rect(0, sightTop - belowTop, width, height)
        hideSource: visible

        // A shelf scrolling by its arrows redraws the texture in each frame of its scroll.
        SameFrameGrab {
            grab: belowInSight
        }
    }

    HiddenForAWhile {
        id: covered
        target: page
    }
}
