import QtQuick
import QtTest
import Kavex

TestCase {
    id: testCase
    name: "Placeholders"
    width: 1400
    height: 900
    when: windowShown
    visible: true

    Component { id: shimmerComponent
        AppleTvShimmer {
            width: 400; height: 100
            Rectangle { width: 400; height: 50; color: "white" }
        }
    }
    Component { id: cardComponent; SkeletonCard {} }
    Component { id: gridComponent; SkeletonGrid {} }
    Component { id: episodesComponent; SkeletonEpisodeList { width: 700 } }
    Component { id: profileScreenComponent; SkeletonProfileScreen {} }
    Component { id: devicesComponent; SkeletonDeviceList { width: 600 } }
    Component { id: pickerComponent; SkeletonProfilePicker { width: 800 } }
    Component { id: codeComponent; SkeletonCodeSegments { width: 500 } }
    Component { id: hiddenParentComponent
        Item {
            property alias shimmer: inner
            AppleTvShimmer { id: inner; width: 100; height: 100 }
        }
    }

    function cardsIn(item) {
        let count = 0
        for (let i = 0; i < item.children.length; ++i)
            count += item.children[i] instanceof SkeletonCard ? 1 : 0
        return count
    }

    // The sweep

    function test_brightestLinePosition_data() {
        return [
            { tag: "start: half a box left of the box", v: 0, x: -200, y: 30 },
            { tag: "middle: the centre", v: 0.5, x: 200, y: 50 },
            { tag: "end: half a box right of the box", v: 1, x: 600, y: 70 },
        ]
    }

    function test_brightestLinePosition(data) {
        const shimmer = createTemporaryObject(shimmerComponent, testCase, { animated: false, progress: data.v })
        // The gradient runs from (-w/2, 0.3 h) to (1.5 w, 0.7 h) of the 400 × 100 box.
        fuzzyCompare(shimmer.gradientPositionAt(data.x, data.y), shimmer.stops.y, 1e-9)
    }

    function test_stopsAreClampedAroundTheHighlight_data() {
        return [
            { tag: "v 0", v: 0, stops: [0, 0, 0.35] },
            { tag: "v 0.2", v: 0.2, stops: [0, 0.2, 0.55] },
            { tag: "v 0.5", v: 0.5, stops: [0.15, 0.5, 0.85] },
            { tag: "v 0.9", v: 0.9, stops: [0.55, 0.9, 1] },
        ]
    }

    function test_stopsAreClampedAroundTheHighlight(data) {
        const shimmer = createTemporaryObject(shimmerComponent, testCase, { animated: false, progress: data.v })
        fuzzyCompare(shimmer.stops.x, data.stops[0], 1e-9)
        fuzzyCompare(shimmer.stops.y, data.stops[1], 1e-9)
        fuzzyCompare(shimmer.stops.z, data.stops[2], 1e-9)
    }

    function test_sweepRestartsAtTheLeftWithoutReversing() {
        const shimmer = createTemporaryObject(shimmerComponent, testCase, { period: 300 })
        verify(shimmer.running)
        let previous = shimmer.progress, wraps = 0
        for (let i = 0; i < 40; ++i) {
            wait(20)
            const now = shimmer.progress
            if (now < previous) {
                // The only way back is a jump from the end to the start.
                verify(previous > 0.6 && now < 0.4, previous + " → " + now)
                ++wraps
            }
            previous = now
        }
        verify(wraps >= 1)
    }

    function test_sweepStopsWhileHidden() {
        const shimmer = createTemporaryObject(shimmerComponent, testCase)
        verify(shimmer.running)
        shimmer.visible = false
        verify(!shimmer.running)
        const frozen = shimmer.progress
        wait(100)
        compare(shimmer.progress, frozen)
        shimmer.visible = true
        verify(shimmer.running)
    }

    function test_sweepStopsWhenAnAncestorIsHidden() {
        const holder = createTemporaryObject(hiddenParentComponent, testCase)
        verify(holder.shimmer.running)
        holder.visible = false
        verify(!holder.shimmer.running)
    }

    function test_sweepNeverStartsOutsideAWindow() {
        const shimmer = createTemporaryObject(shimmerComponent, null)
        verify(!shimmer.running)
    }

    // The placeholders

    function test_cardHeightDefaultsToOneAndAHalfWidths() {
        const card = createTemporaryObject(cardComponent, testCase, { width: 120 })
        compare(card.height, 180)
        card.width = 90
        compare(card.height, 135)
        const given = createTemporaryObject(cardComponent, testCase, { width: 120, height: 100 })
        compare(given.height, 100)
    }

    function test_cardBarsSitAtItsBottomLeft() {
        const card = createTemporaryObject(cardComponent, testCase, { width: 200, radius: 16 })
        const title = findChild(card, "titleBar"), caption = findChild(card, "captionBar")
        compare(title.width, 150)
        compare(caption.width, 90)
        const captionBox = caption.mapToItem(card, 0, 0, caption.width, caption.height)
        compare(captionBox.x, 10)
        compare(captionBox.y + captionBox.height, 300 - 12)
        const titleBox = title.mapToItem(card, 0, 0, title.width, title.height)
        compare(captionBox.y - (titleBox.y + titleBox.height), 6)
        compare(findChild(card, "cardBody").radius, 16)
    }

    function test_gridColumnsFollowItsWidth_data() {
        return [
            { tag: "599", width: 599, columns: 4, rowGap: 12, columnGap: 8, radius: 10 },
            { tag: "600", width: 600, columns: 6, rowGap: 16, columnGap: 12, radius: 14 },
            { tag: "700", width: 700, columns: 6, rowGap: 16, columnGap: 12, radius: 14 },
            { tag: "900", width: 900, columns: 7, rowGap: 20, columnGap: 14, radius: 14 },
            { tag: "1260, where the real grid has 8", width: 1260, columns: 7, rowGap: 20, columnGap: 14, radius: 14 },
            { tag: "1280", width: 1280, columns: 8, rowGap: 24, columnGap: 16, radius: 14 },
        ]
    }

    function test_gridColumnsFollowItsWidth(data) {
        const grid = createTemporaryObject(gridComponent, testCase, { width: data.width, windowWidth: 1400 })
        compare(grid.columns, data.columns)
        compare(grid.rowGap, data.rowGap)
        compare(grid.columnGap, data.columnGap)
        compare(grid.cardRadius, data.radius)
        compare(findChild(grid, "skeletonGridCells").columns, data.columns)
    }

    function test_gridMarginsFollowTheWindow_data() {
        return [
            { tag: "599", window: 599, margin: 12 },
            { tag: "600", window: 600, margin: 18 },
            { tag: "899", window: 899, margin: 18 },
            { tag: "900", window: 900, margin: 24 },
        ]
    }

    function test_gridMarginsFollowTheWindow(data) {
        const grid = createTemporaryObject(gridComponent, testCase, { width: 700, windowWidth: data.window })
        compare(grid.sideMargin, data.margin)
        const cells = findChild(grid, "skeletonGridCells")
        compare(cells.x, data.margin)
        // The cells fill the width between the margins, never past it.
        fuzzyCompare(cells.width, 700 - 2 * data.margin, 0.5)
    }

    function test_gridShowsItsCellsInTwoByThreeCards_data() {
        return [
            { tag: "search and first page", count: 16, rows: 3 },
            { tag: "further page", count: 8, rows: 2 },
        ]
    }

    function test_gridShowsItsCellsInTwoByThreeCards(data) {
        const grid = createTemporaryObject(gridComponent, testCase, { width: 700, windowWidth: 700, cellCount: data.count })
        const cells = findChild(grid, "skeletonGridCells")
        compare(cardsIn(cells), data.count)
        const card = cells.children[0]
        fuzzyCompare(card.width, (700 - 36 - 5 * 12) / 6, 1e-9)
        fuzzyCompare(card.height, card.width * 1.5, 1e-9)
        fuzzyCompare(grid.implicitHeight, data.rows * card.height + (data.rows - 1) * 16, 1e-9)
    }

    function test_episodeListShape() {
        const list = createTemporaryObject(episodesComponent, testCase)
        const pills = findChild(list, "chooserPills")
        compare(pills.children[0].width, 120)
        compare(pills.children[1].width, 96)
        compare(pills.height, 44)
        const header = findChild(list, "listHeader")
        compare(header.y, 44 + 24)
        const rows = findChild(list, "episodeRows")
        compare(rows.y, 44 + 24 + 22 + 16)
        compare(rows.children[0].height, 88)
        compare(rows.children[0].width, 700)
        compare(list.implicitHeight, 44 + 24 + 22 + 16 + 4 * 88 + 3 * 12)
    }

    function test_profileScreenGrid_data() {
        return [
            { tag: "wide: capped at 820", width: 1400, content: 820, columns: 4 },
            { tag: "648 leaves 600", width: 648, content: 600, columns: 4 },
            { tag: "647 leaves 599", width: 647, content: 599, columns: 3 },
        ]
    }

    function test_profileScreenGrid(data) {
        const screen = createTemporaryObject(profileScreenComponent, testCase, { width: data.width })
        const content = findChild(screen, "profileScreenContent")
        compare(content.width, data.content)
        compare(content.x, (data.width - data.content) / 2)
        const cards = findChild(screen, "profileScreenCards")
        compare(cardsIn(cards), 2 * data.columns)
        fuzzyCompare(cards.children[0].width, (data.content - (data.columns - 1) * 12) / data.columns, 1e-9)
        compare(findChild(screen, "sectionTabs").width, data.content)
    }

    function test_deviceListRows() {
        const list = createTemporaryObject(devicesComponent, testCase, { rowCount: 3 })
        const rows = findChild(list, "deviceRows")
        compare(list.implicitHeight, 3 * 76 + 2 * 12)
        compare(rows.children[2].y, 2 * (76 + 12))
    }

    function test_profilePickerTilesFollowTheWindow_data() {
        return [
            { tag: "narrow", window: 599, tile: 86, stripWidth: 3 * (86 + 20) },
            { tag: "wide", window: 600, tile: 110, stripWidth: 3 * (110 + 32) },
        ]
    }

    function test_profilePickerTilesFollowTheWindow(data) {
        const picker = createTemporaryObject(pickerComponent, testCase, { windowWidth: data.window })
        const strip = findChild(picker, "pickerTiles")
        compare(strip.width, data.stripWidth)
        compare(strip.x, (800 - data.stripWidth) / 2)
        compare(picker.tileSize, data.tile)
        compare(picker.implicitHeight, data.tile + 14 + 14)
    }

    function test_codeSegmentsShape() {
        const code = createTemporaryObject(codeComponent, testCase)
        const row = findChild(code, "codeRow")
        // Eight boxes of 38 + 2 × 3 and a dash of 12 + 2 × 6.
        compare(row.width, 8 * 44 + 24)
        compare(row.height, 52)
        verify(row.children[4].isDash)
        compare(row.children[4].x, 4 * 44)
        compare(row.x, (500 - row.width) / 2)
    }
}
