import QtQuick
import QtQuick.Window
import Kavex

// The large banner at the top of the home tab: one swipeable page per hero title and, with two
// or more, a page indicator and an advance to the next page every 8 seconds (after the last,
// back to the first). Its height follows the window. An empty list draws nothing.
//
// The advance only ticks while the billboard can be seen, so a covered or minimized home
// screen does no work, and pauses while the keyboard is on its buttons, which Left and Right
// carry from page to page.
//
//     HeroBillboard { width: parent.width; items: heroItems
//                     onPlay: item => playTitle(item); onInfo: item => openDetail(item) }
FocusScope {
    id: billboard

    // MediaItem values.
    property var items: []
    property real windowWidth: Window.width
    property real windowHeight: Window.height
    property int advanceInterval: 8000
    property int advanceDuration: 900
    // While true, the pages out of sight wait to fetch their pictures.
    property bool hiddenPagesWait: false

    property int _currentPage: 0
    readonly property int count: items ? items.length : 0
    readonly property bool compact: HeroBillboardRules.isCompact(windowWidth)
    readonly property bool isShort: HeroBillboardRules.isShort(windowHeight)
    readonly property bool advancing: advanceTimer.running
    readonly property alias pages: pages

    signal play(var item)
    signal info(var item)

    function _pageAt(contentX) {
        return pages.width > 0 ? Math.round((contentX - pages.originX) / pages.width) : 0
    }

    // Gives the keyboard to the first button of the page in sight; false when there is none.
    function focusCurrentPage() {
        const page = pages.itemAtIndex(_currentPage)
        if (!page)
            return false
        page.focusFirstButton()
        return true
    }

    // Slides to the page `step` away (wrapping round) and keeps the keyboard on its first button.
    function _step(step) {
        if (count < 2 || pages.width <= 0)
            return
        const next = (_currentPage + step + count) % count
        slide.stop()
        slide.to = pages.originX + next * pages.width
        _currentPage = next
        slide.start()
        const page = pages.itemAtIndex(next)
        if (page)
            page.focusFirstButton()
    }

    function _advance() {
        // A page the user is dragging stays where it is held.
        if (count === 0 || pages.moving || pages.width <= 0)
            return
        const next = HeroBillboardRules.nextPage(_currentPage, count)
        slide.to = pages.originX + next * pages.width
        // The indicator moves along with the slide, as when stepping with the keys, so the
        // window stands still again when the slide ends.
        _currentPage = next
        slide.start()
    }

    visible: count > 0
    implicitHeight: count > 0 ? HeroBillboardRules.height(windowWidth, windowHeight) : 0
    onItemsChanged: _currentPage = 0

    ListView {
        id: pages
        objectName: "billboardPages"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.HorizontalFlick
        clip: true
        model: billboard.items
        // Up to six pages are all built once and kept (about 7 MB each at 1280 wide), so the
        // advance every few seconds neither builds a page nor decodes its picture again; with
        // more, only the neighbouring pages are built ahead, so their pictures are there when
        // they slide in.
        cacheBuffer: Math.max(0, width) * (billboard.count <= 6 ? Math.max(1, billboard.count) : 1)

        delegate: BillboardPage {
            required property var modelData
            required property int index
            isCurrent: index === billboard._currentPage
            pictureWaits: billboard.hiddenPagesWait && !isCurrent
            // Counted round the ends: the advance after the last page slides back to the first.
            nearSight: Math.min(Math.abs(index - billboard._currentPage),
                                billboard.count - Math.abs(index - billboard._currentPage)) <= 1
            width: pages.width
            height: pages.height
            item: modelData
            compact: billboard.compact
            showSynopsis: !billboard.isShort
            onPlay: item => billboard.play(item)
            onInfo: item => billboard.info(item)
            onStepRequested: step => billboard._step(step)
        }

        onMovementEnded: billboard._currentPage = billboard._pageAt(contentX)
    }

    NumberAnimation {
        id: slide
        target: pages
        property: "contentX"
        duration: billboard.advanceDuration
        easing.type: Easing.InOutCubic
        onFinished: {
            billboard._currentPage = billboard._pageAt(pages.contentX)
            // A page far from the last one is made only as it slides in.
            if (billboard.activeFocus)
                billboard.focusCurrentPage()
        }
    }

    BillboardPageIndicator {
        objectName: "pageIndicator"
        anchors {
            right: parent.right
            bottom: parent.bottom
            rightMargin: billboard.compact ? 20 : 40
            bottomMargin: billboard.compact ? 24 : 44
        }
        visible: billboard.count >= 2
        count: billboard.count
        current: billboard._currentPage
        currentWidth: billboard.compact ? 18 : 24
    }

    Timer {
        id: advanceTimer
        interval: billboard.advanceInterval
        repeat: true
        running: billboard.count >= 2 && billboard.visible && billboard.Window.window !== null
                 && !billboard.activeFocus
                 && billboard.Window.visibility !== Window.Hidden
                 && billboard.Window.visibility !== Window.Minimized
        onTriggered: billboard._advance()
    }
}
