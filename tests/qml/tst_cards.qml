import QtQuick
import QtTest
import Kavex

// AppleTvCard with real MediaItem records: the season texts by size class, the details line,
// the top-10 cell, and pointer and keyboard input.
TestCase {
    id: testCase
    name: "AppleTvCard"
    when: windowShown
    visible: true
    width: 500
    height: 500

    Component {
        id: cardComponent
        AppleTvCard {}
    }

    SignalSpy { id: tapSpy; signalName: "tap" }

    function series(fields) {
        return MediaRecords.mediaItem(Object.assign({ _id: "s1", title: "Los Reyes del Norte",
                                                      type: "series", year: "2021", rating: "8.4" },
                                                    fields))
    }

    function makeCard(properties) {
        const card = createTemporaryObject(cardComponent, testCase, properties)
        tapSpy.target = card
        tapSpy.clear()
        return card
    }

    function seasonBadge(card) {
        const badge = findChild(card, "seasonBadge")
        return badge.visible ? badge.children[0].text : ""
    }

    function detailsParts(card) {
        const line = findChild(card, "detailsLine")
        if (!line.visible)
            return []
        const parts = []
        for (const name of ["seasonLabel", "year", "rating"]) {
            const part = findChild(line, name)
            if (part.visible)
                parts.push(part.text)
        }
        return parts
    }

    function test_seasonTextsFollowTheSizeClass_data() {
        return [
            { tag: "124 wide (medium): short forms", width: 124, badge: "3T", label: "3T" },
            { tag: "134 wide (medium)", width: 134, badge: "3T", label: "3T" },
            // Large, but " TEMPORADAS" would run into the "SERIES" badge: the short form.
            { tag: "135 wide (large), no room", width: 135, badge: "3T", label: "3 Temp" },
            { tag: "170 wide (large): long forms", width: 170, badge: "3 TEMPORADAS", label: "3 Temp" },
        ]
    }

    function test_seasonTextsFollowTheSizeClass(data) {
        const card = makeCard({ item: series({ seasonsTotal: 3 }), width: data.width,
                                height: data.width * 1.5 })
        compare(seasonBadge(card), data.badge)
        compare(detailsParts(card), [data.label, "2021", "8.4"])
    }

    function test_singleSeasonShowsItsOwnLabelAndNoBadge() {
        const card = makeCard({ item: series({ seasonsTotal: 1, temporada: "T2" }), width: 170,
                                height: 255 })
        compare(seasonBadge(card), "")
        compare(detailsParts(card), ["T2", "2021", "8.4"])
    }

    function test_movieDetailsLine_data() {
        return [
            { tag: "rating only", fields: { rating: "7.1" }, parts: ["7.1"] },
            { tag: "nothing: the line is empty", fields: {}, parts: [] },
            { tag: "year and rating", fields: { year: 1999, rating: "8.7" }, parts: ["1999", "8.7"] },
        ]
    }

    function test_movieDetailsLine(data) {
        const item = MediaRecords.mediaItem(Object.assign({ title: "Nieve", type: "movie" }, data.fields))
        const card = makeCard({ item: item, width: 155, height: 232.5 })
        compare(detailsParts(card), data.parts)
        compare(seasonBadge(card), "")
    }

    function test_detailsLineScalesDownToFit() {
        const card = makeCard({ item: series({ seasonsTotal: 12, year: "2003 – 2024", rating: "9.9" }),
                                width: 90, height: 135 })
        const line = findChild(card, "detailsLine")
        const row = findChild(line, "detailsRow")
        verify(line.fitScale < 1)
        fuzzyCompare(row.implicitWidth * row.scale, line.width, 0.01)
    }

    function test_top10Cell_data() {
        return [
            { tag: "155 wide", width: 155, cell: 203, font: 104 },
            { tag: "124 wide", width: 124, cell: 160, font: 78 },
            { tag: "112 wide", width: 112, cell: 140, font: 68 },
        ]
    }

    function test_top10Cell(data) {
        const card = makeCard({ item: series({}), rank: 3, posterWidth: data.width })
        compare(card.width, data.cell)
        compare(card.height, data.width * 1.5)
        const rank = findChild(card, "rankText")
        compare(rank.text, "3")
        compare(rank.font.pixelSize, data.font)
        // The poster keeps its width at the cell's right edge, over the number.
        compare(card.face.width, data.width)
        compare(card.face.x, data.cell - data.width)
    }

    function test_emptyPosterWithoutImage() {
        const card = makeCard({ item: series({}), width: 155, height: 232.5 })
        const poster = findChild(card, "poster")
        verify(!(poster.item instanceof KavexNetworkImage))
        const withUrl = makeCard({ item: series({ image_url: "http://127.0.0.1:9/p.jpg" }),
                                   width: 155, height: 232.5 })
        verify(findChild(withUrl, "poster").item instanceof KavexNetworkImage)
    }

    function test_hoverLiftsAndPressSinks() {
        const card = makeCard({ item: series({}), width: 155, height: 232.5, x: 100, y: 100 })
        verify(!card._isHovered)
        mouseMove(card, 70, 100)
        tryCompare(card, "_isHovered", true)
        verify(findChild(card, "playCircle").active)
        tryCompare(card.face, "scale", 1.06)
        mousePress(card, 70, 100)
        verify(card._isPressed)
        tryCompare(card.face, "scale", 0.94)
        mouseRelease(card, 70, 100)
        verify(!card._isPressed)
        compare(tapSpy.count, 1)
        compare(tapSpy.signalArguments[0][0].title, "Los Reyes del Norte")
        mouseMove(testCase, 5, 5)
        tryCompare(card, "_isHovered", false)
        tryCompare(card.face, "scale", 1)
    }

    function test_keysOpenOncePerPress_data() {
        return [
            { tag: "Space", key: Qt.Key_Space, opens: 1 },
            { tag: "Enter", key: Qt.Key_Enter, opens: 1 },
            { tag: "Return", key: Qt.Key_Return, opens: 1 },
            { tag: "Select", key: Qt.Key_Select, opens: 1 },
            { tag: "another key passes on", key: Qt.Key_A, opens: 0 },
        ]
    }

    function test_keysOpenOncePerPress(data) {
        const card = makeCard({ item: series({}), width: 155, height: 232.5 })
        card.forceActiveFocus()
        keyPress(data.key)
        keyRelease(data.key)
        compare(tapSpy.count, data.opens)
        keyClick(data.key)
        compare(tapSpy.count, 2 * data.opens)
    }

    // The focus lifts the card as hover does, with the focus ring around it, only while the keys
    // are in use: a click, or the focus given by the app after one, leaves the card at rest.
    function test_focusShowsOnlyForTheKeyboard() {
        const card = makeCard({ item: series({}), width: 155, height: 232.5, x: 100, y: 100 })
        const ring = findChild(card, "focusRing")
        mouseClick(testCase, 5, 5)
        card.forceActiveFocus()
        verify(card.activeFocus)
        verify(!card._isHovered)
        verify(!ring.shown)
        keyClick(Qt.Key_A)
        verify(card._isHovered)
        verify(ring.shown)
        tryCompare(card.face, "scale", 1.06)
        tryCompare(ring, "opacity", 1)
        // A modifier on its own (the start of Shift+Tab) is not yet keyboard use; a press is
        // pointer use again.
        mousePress(testCase, 5, 5)
        mouseRelease(testCase, 5, 5)
        keyClick(Qt.Key_Shift)
        verify(card.activeFocus)
        verify(!ring.shown)
        tryCompare(ring, "visible", false)
        keyClick(Qt.Key_A)
        verify(ring.shown)
        card.focus = false
        verify(!ring.shown)
    }
}
