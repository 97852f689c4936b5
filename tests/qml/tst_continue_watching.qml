import QtQuick
import QtTest
import Kavex

// "Continuar viendo" with real watch-history entries: card texts and progress, the remove
// button, opening, and the shelf's sizes and arrow step.
TestCase {
    id: testCase
    name: "ContinueWatching"
    when: windowShown
    visible: true
    width: 900
    height: 400

    Component {
        id: shelfComponent
        ContinueWatchingShelf { width: 800 }
    }

    SignalSpy { id: resumeSpy; signalName: "resume" }
    SignalSpy { id: removeSpy; signalName: "remove" }

    readonly property int minute: 60 * 1000

    function entry(fields) {
        return MediaRecords.watchHistoryItem(Object.assign({
            mediaId: "m1", title: "La Casa del Lago", type: "movie", rawUrl: "https://cdn/1",
            positionMillis: 30 * minute, durationMillis: 120 * minute }, fields))
    }

    function makeShelf(items, windowWidth) {
        const shelf = createTemporaryObject(shelfComponent, testCase,
                                            { items: items, windowWidth: windowWidth || 1280 })
        resumeSpy.target = shelf
        removeSpy.target = shelf
        resumeSpy.clear()
        removeSpy.clear()
        // The pointer stays where the previous test left it; park it below the shelf.
        mouseMove(testCase, 5, testCase.height - 5)
        waitForRendering(shelf)
        return shelf
    }

    function cardAt(shelf, index) {
        return shelf.row.list.itemAtIndex(index).children[0]
    }

    function test_subtitleIsTheEpisodeOrTheTimeLeft_data() {
        return [
            { tag: "movie: time left", fields: {}, subtitle: "Restan 1h 30m", fill: 0.25 },
            { tag: "episode title wins", fields: { type: "series", episodeTitle: "T1 · E3" },
              subtitle: "T1 · E3", fill: 0.25 },
            { tag: "59 min left", fields: { positionMillis: 61 * minute }, subtitle: "Restan 59 min",
              fill: 61 / 120 },
            { tag: "position past the duration: full bar", fields: { positionMillis: 130 * minute },
              subtitle: "Resta menos de 1 min", fill: 1 },
            { tag: "unknown duration: empty bar", fields: { durationMillis: 0 },
              subtitle: "Resta menos de 1 min", fill: 0 },
        ]
    }

    function test_subtitleIsTheEpisodeOrTheTimeLeft(data) {
        const shelf = makeShelf([entry(data.fields)])
        const card = cardAt(shelf, 0)
        compare(findChild(card, "title").text, "La Casa del Lago")
        compare(findChild(card, "subtitle").text, data.subtitle)
        const track = findChild(card, "progressTrack")
        fuzzyCompare(findChild(card, "progressFill").width, track.width * data.fill, 0.01)
        compare(track.height, 4) // 270-wide card at 1280
    }

    function test_cardSizesByWindow_data() {
        return [
            { tag: "359: small card", window: 359, width: 190, bar: 3, margin: 16 },
            { tag: "500", window: 500, width: 230, bar: 4, margin: 24 },
            { tag: "1100", window: 1100, width: 270, bar: 4, margin: 24 },
        ]
    }

    function test_cardSizesByWindow(data) {
        const shelf = makeShelf([entry({})], data.window)
        const card = cardAt(shelf, 0)
        compare(card.width, data.width)
        compare(card.height, data.width * 0.5625)
        compare(findChild(card, "progressTrack").height, data.bar)
        compare(card.mapToItem(shelf, 0, 0).x, data.margin)
    }

    function test_emptyListDrawsNothing() {
        const shelf = makeShelf([])
        verify(!shelf.visible)
        compare(shelf.height, 0)
    }

    function test_removeButtonOnlyWhileHoveredAndNeverOpens() {
        const shelf = makeShelf([entry({}), entry({ rawUrl: "https://cdn/2", title: "Otra" })])
        const card = cardAt(shelf, 1)
        const remove = findChild(card, "removeButton")
        verify(!remove.active)
        mouseMove(card, card.width / 2, card.height / 2)
        tryCompare(card, "_isHovered", true)
        verify(remove.active)
        verify(findChild(card, "playCircle").active)

        const area = findChild(card, "removeArea")
        mouseMove(area, area.width / 2, area.height / 2)
        verify(card._isHovered) // the button belongs to the hovered card
        mouseClick(area)
        compare(removeSpy.count, 1)
        compare(removeSpy.signalArguments[0][0].title, "Otra")
        compare(resumeSpy.count, 0)

        mouseClick(card, card.width / 2, card.height * 0.7)
        compare(resumeSpy.count, 1)
        compare(resumeSpy.signalArguments[0][0].rawUrl, "https://cdn/2")
    }

    function test_spaceOnAFocusedCardResumesOnce() {
        const shelf = makeShelf([entry({})])
        const card = cardAt(shelf, 0)
        card.forceActiveFocus()
        keyClick(Qt.Key_Space)
        verify(card._isHovered) // reached with the keys, the card lifts as when hovered
        compare(resumeSpy.count, 1)
        compare(removeSpy.count, 0)
        keyClick(Qt.Key_Delete)
        compare(removeSpy.count, 1)
        compare(resumeSpy.count, 1)
    }

    function test_arrowStepIsTwoCards() {
        const items = []
        for (let i = 0; i < 12; ++i)
            items.push(entry({ rawUrl: "https://cdn/" + i }))
        const shelf = makeShelf(items)
        const row = shelf.row
        mouseMove(row, row.width / 2, row.height / 2)
        tryCompare(shelf, "_isHovered", true)
        verify(!findChild(row, "leftArrow").visible)
        mouseClick(findChild(row, "rightArrow"))
        tryCompare(row, "offset", 540) // two 270-wide cards at 1280
        compare(resumeSpy.count, 0)
    }
}
