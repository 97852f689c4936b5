import QtQuick
import QtTest
import Kavex

// MediaShelf: sizes by window width, what an empty list draws, the header link, the row's
// hover arrows, arrow glides and wheel scrolling, and the keyboard along the row.
TestCase {
    id: testCase
    name: "MediaShelf"
    when: windowShown
    visible: true
    width: 900
    height: 500

    Component {
        id: shelfComponent
        MediaShelf {
            width: 800
            title: "Películas"
        }
    }

    SignalSpy { id: tapSpy; signalName: "itemTap" }
    SignalSpy { id: seeAllSpy; signalName: "seeAll" }

    function titles(count) {
        const list = []
        for (let i = 0; i < count; ++i)
            list.push({ _id: "m" + i, title: "Título " + i, type: "movie", year: String(2000 + i) })
        return MediaRecords.mediaItems(list)
    }

    function makeShelf(properties) {
        const shelf = createTemporaryObject(shelfComponent, testCase,
                                            Object.assign({ items: titles(20), windowWidth: 1280 },
                                                          properties))
        tapSpy.target = shelf
        seeAllSpy.target = shelf
        tapSpy.clear()
        seeAllSpy.clear()
        // The pointer stays where the previous test left it; park it off the shelf.
        mouseMove(testCase, testCase.width - 2, testCase.height - 2)
        waitForRendering(shelf)
        return shelf
    }

    function firstCard(shelf) {
        const list = shelf.row.list
        return list.itemAtIndex(0).children[0]
    }

    // A point over the row's cards, clear of both arrows.
    function hoverRow(shelf) {
        mouseMove(shelf.row, shelf.row.width / 2, shelf.row.height / 2)
        tryCompare(shelf, "_isHovered", true)
    }

    function arrow(shelf, side) {
        return findChild(shelf.row, side + "Arrow")
    }

    function test_sizesByWindowWidth_data() {
        return [
            { tag: "359", window: 359, card: 112, margin: 16, spacing: 12, title: 18 },
            { tag: "360", window: 360, card: 124, margin: 16, spacing: 12, title: 18 },
            { tag: "499", window: 499, card: 138, margin: 16, spacing: 12, title: 18 },
            { tag: "500", window: 500, card: 138, margin: 24, spacing: 16, title: 20 },
            { tag: "719", window: 719, card: 138, margin: 24, spacing: 16, title: 20 },
            { tag: "720", window: 720, card: 155, margin: 24, spacing: 16, title: 20 },
            { tag: "1099", window: 1099, card: 155, margin: 24, spacing: 16, title: 20 },
            { tag: "1100", window: 1100, card: 170, margin: 24, spacing: 16, title: 20 },
            { tag: "1599", window: 1599, card: 170, margin: 24, spacing: 16, title: 20 },
            { tag: "1600", window: 1600, card: 188, margin: 24, spacing: 16, title: 20 },
        ]
    }

    function test_sizesByWindowWidth(data) {
        const shelf = makeShelf({ windowWidth: data.window })
        const card = firstCard(shelf)
        compare(card.width, data.card)
        compare(card.height, data.card * 1.5)
        compare(shelf.row.height, data.card * 1.5 + 20)
        const list = shelf.row.list
        compare(list.leftMargin, data.margin)
        compare(list.rightMargin, data.margin)
        compare(list.spacing, data.spacing)
        compare(card.mapToItem(shelf, 0, 0).x, data.margin)
        compare(findChild(shelf, "shelfTitle").font.pixelSize, data.title)
    }

    function test_top10CellsAndRanks() {
        const shelf = makeShelf({ isTop10: true, windowWidth: 1000 })
        const list = shelf.row.list
        compare(list.itemAtIndex(0).width, 203) // 155 + 48
        compare(list.itemAtIndex(0).children[0].rank, 1)
        compare(list.itemAtIndex(2).children[0].rank, 3)
        compare(firstCard(shelf).face.width, 155)
    }

    function test_emptyListDrawsNothing() {
        const shelf = makeShelf({ items: [], seeAllVisible: true })
        verify(!shelf.visible)
        compare(shelf.height, 0)
    }

    function test_seeAllOnlyWhenOffered() {
        const plain = makeShelf({})
        verify(!findChild(plain, "seeAll").visible)
        const shelf = makeShelf({ seeAllVisible: true })
        const link = findChild(shelf, "seeAll")
        verify(link.visible)
        mouseClick(link)
        compare(seeAllSpy.count, 1)
    }

    function test_cardTapReachesTheShelf() {
        const shelf = makeShelf({})
        mouseClick(firstCard(shelf))
        compare(tapSpy.count, 1)
        compare(tapSpy.signalArguments[0][0].title, "Título 0")
    }

    function test_arrowsOnlyWhileHovered() {
        const shelf = makeShelf({})
        verify(shelf._canScrollRight)
        verify(!arrow(shelf, "right").visible)
        hoverRow(shelf)
        verify(arrow(shelf, "right").visible)
        mouseMove(testCase, testCase.width - 2, testCase.height - 2)
        tryCompare(shelf, "_isHovered", false)
        verify(!arrow(shelf, "right").visible)
    }

    function test_arrowsByScrollPosition_data() {
        return [
            { tag: "start", fromEnd: -1, offset: 0, left: false, right: true },
            { tag: "10 in", fromEnd: -1, offset: 10, left: false, right: true },
            { tag: "11 in", fromEnd: -1, offset: 11, left: true, right: true },
            { tag: "11 before the end", fromEnd: 11, left: true, right: true },
            { tag: "10 before the end", fromEnd: 10, left: true, right: false },
            { tag: "end", fromEnd: 0, left: true, right: false },
        ]
    }

    function test_arrowsByScrollPosition(data) {
        const shelf = makeShelf({})
        const row = shelf.row
        hoverRow(shelf)
        verify(row.maxOffset > 1000)
        row.list.contentX = row._contentXAt(data.fromEnd >= 0 ? row.maxOffset - data.fromEnd : data.offset)
        compare(arrow(shelf, "left").visible, data.left)
        compare(arrow(shelf, "right").visible, data.right)
    }

    function test_noArrowsWhenEverythingFits() {
        const shelf = makeShelf({ items: titles(3) })
        hoverRow(shelf)
        verify(!arrow(shelf, "left").visible)
        verify(!arrow(shelf, "right").visible)
    }

    function test_arrowGlidesTwoAndAHalfCards() {
        const shelf = makeShelf({}) // cards 170 wide at 1280
        const row = shelf.row
        hoverRow(shelf)
        mouseClick(arrow(shelf, "right"))
        compare(tapSpy.count, 0) // the card under the arrow does not open
        verify(row.offset < 425) // it glides rather than jumps
        tryCompare(row, "offset", 425)
        verify(arrow(shelf, "left").visible)
        mouseClick(arrow(shelf, "left"))
        tryCompare(row, "offset", 0)
        verify(!arrow(shelf, "left").visible)
    }

    function test_arrowGlideStopsAtTheEnd() {
        const shelf = makeShelf({})
        const row = shelf.row
        row.list.contentX = row._contentXAt(row.maxOffset - 100)
        hoverRow(shelf)
        mouseClick(arrow(shelf, "right"))
        tryCompare(row, "offset", row.maxOffset)
    }

    function test_wheelScrollsSidewaysAtOnce_data() {
        return [
            { tag: "wheel towards the user", dx: 0, dy: -120, offset: 120 },
            { tag: "sideways delta alone", dx: -90, dy: 0, offset: 90 },
            { tag: "away from the user at the start", dx: 0, dy: 120, offset: 0 },
        ]
    }

    function test_wheelScrollsSidewaysAtOnce(data) {
        const shelf = makeShelf({})
        const row = shelf.row
        mouseWheel(row, row.width / 2, row.height / 2, data.dx, data.dy)
        compare(row.offset, data.offset)
    }

    function test_wheelStopsAtTheEnd() {
        const shelf = makeShelf({})
        const row = shelf.row
        row.list.contentX = row._contentXAt(row.maxOffset - 50)
        mouseWheel(row, row.width / 2, row.height / 2, 0, -120)
        compare(row.offset, row.maxOffset)
    }

    function cardAt(shelf, index) {
        const cell = shelf.row.list.itemAtIndex(index)
        return cell ? cell.children[0] : null
    }

    // The row is one Tab stop, its current card; the arrows walk it and keep the card in sight.
    // A new list that still holds the current title keeps it current wherever it moved; one
    // without it keeps the place. focusNear lands on the card under a point.
    function test_keyboardWalksTheRowAndKeepsItsPlace() {
        const shelf = makeShelf({})
        const list = shelf.row.list
        keyClick(Qt.Key_Tab)
        verify(cardAt(shelf, 0).activeFocus)
        verify(!cardAt(shelf, 1).activeFocusOnTab)
        for (let i = 0; i < 15; ++i)
            keyClick(Qt.Key_Right)
        compare(list.currentIndex, 15)
        const card = list.currentItem.children[0]
        verify(card.activeFocus)
        tryVerify(() => {
            const left = card.mapToItem(list, 0, 0).x
            return left >= 0 && left + card.width <= list.width
        }, 1000, "card 15 in sight")
        compare(card.mediaId, "m15")

        shelf.items = titles(20).reverse()
        list.forceLayout()
        compare(list.currentIndex, 4)
        verify(cardAt(shelf, 4).activeFocus)
        compare(cardAt(shelf, 4).mediaId, "m15")
        shelf.items = titles(8)
        list.forceLayout()
        compare(list.currentIndex, 4)
        verify(cardAt(shelf, 4).activeFocus)

        const target = cardAt(shelf, 2)
        const centre = target.mapToItem(null, target.width / 2, 0).x
        list.focus = false
        verify(shelf.row.focusNear(centre))
        compare(list.currentIndex, 2)
        verify(target.activeFocus)
        keyClick(Qt.Key_Return)
        compare(tapSpy.count, 1)
        compare(tapSpy.signalArguments[0][0].id, "m2")
    }
}
