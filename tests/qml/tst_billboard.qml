import QtQuick
import QtTest
import Kavex

// HeroBillboard with real MediaItem records: size and texts by window size, the buttons, the
// page indicator and the auto-advance (shortened here; the real interval is 8 s).
TestCase {
    id: testCase
    name: "HeroBillboard"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    Component {
        id: billboardComponent
        HeroBillboard {
            width: 1000
            windowWidth: 1280
            windowHeight: 720
            advanceInterval: 150
            advanceDuration: 60
        }
    }

    SignalSpy { id: playSpy; signalName: "play" }
    SignalSpy { id: infoSpy; signalName: "info" }

    function hero(fields) {
        return MediaRecords.mediaItem(Object.assign({
            _id: "h1", title: "El Último Faro", type: "movie", year: "2023",
            genres: ["Drama", "Misterio", "Suspenso", "Historia"], rating: "8.1",
            synopsis: "Un farero descubre que la luz que cuida guía algo más que barcos." }, fields))
    }

    function heroes(count) {
        const list = []
        for (let i = 0; i < count; ++i)
            list.push(hero({ _id: "h" + i, title: "Título " + i }))
        return list
    }

    function makeBillboard(properties) {
        const billboard = createTemporaryObject(billboardComponent, testCase, properties)
        playSpy.target = billboard
        infoSpy.target = billboard
        playSpy.clear()
        infoSpy.clear()
        waitForRendering(billboard)
        return billboard
    }

    function currentPage(billboard) {
        return billboard.pages.itemAtIndex(billboard._currentPage)
    }

    function test_oneItemNeverAdvancesAndHasNoIndicator() {
        const billboard = makeBillboard({ items: [hero({})] })
        verify(billboard.visible)
        verify(!findChild(billboard, "pageIndicator").visible)
        verify(!billboard.advancing)
        wait(500)
        compare(billboard._currentPage, 0)
        compare(billboard.pages.contentX, 0)
    }

    function test_twoItemsAlternate() {
        const billboard = makeBillboard({ items: heroes(2) })
        const indicator = findChild(billboard, "pageIndicator")
        verify(indicator.visible)
        compare(indicator.count, 2)
        verify(billboard.advancing)
        tryCompare(billboard, "_currentPage", 1, 2000)
        tryCompare(billboard.pages, "contentX", billboard.width)
        // After the last page, back to the first.
        tryCompare(billboard, "_currentPage", 0, 2000)
        tryCompare(billboard.pages, "contentX", 0)
    }

    function test_indicatorFollowsThePage() {
        const billboard = makeBillboard({ items: heroes(3), advanceInterval: 100000 })
        const bar = index => findChild(billboard, "pageBar" + index)
        tryCompare(bar(0).children[1], "width", 24)
        compare(bar(1).children[1].width, 6)
        billboard._advance()
        tryCompare(billboard, "_currentPage", 1)
        tryCompare(bar(1).children[1], "width", 24)
        tryCompare(bar(0).children[1], "width", 6)
    }

    // Only the page in sight and its neighbours, counted round the ends, keep the texture that
    // makes a slide cheap (these tests draw in software, without one); the others let it go and
    // get it back as they come near.
    function test_onlyPagesNearSightKeepTheirTexture() {
        const billboard = makeBillboard({ items: heroes(5), advanceInterval: 100000 })
        const kept = () => {
            const pages = []
            for (let i = 0; i < 5; ++i) {
                if (billboard.pages.itemAtIndex(i).nearSight)
                    pages.push(i)
            }
            return pages
        }
        compare(kept(), [0, 1, 4])
        billboard._advance()
        tryCompare(billboard, "_currentPage", 1)
        compare(kept(), [0, 1, 2])
        billboard._step(-2)
        compare(kept(), [0, 3, 4])
    }

    function test_itemsArrivingLaterStartTheAdvance() {
        const billboard = makeBillboard({ items: [] })
        verify(!billboard.visible)
        compare(billboard.height, 0)
        verify(!billboard.advancing)
        billboard.items = heroes(3)
        verify(billboard.advancing)
        tryCompare(billboard, "_currentPage", 1, 2000)
    }

    function test_hiddenBillboardDoesNotTick() {
        const billboard = makeBillboard({ items: heroes(2) })
        verify(billboard.advancing)
        billboard.visible = false
        verify(!billboard.advancing)
        wait(400)
        compare(billboard._currentPage, 0)
    }

    function test_synopsisNeedsATallWindow_data() {
        return [
            { tag: "679 high: hidden", height: 679, shown: false },
            { tag: "680 high: shown", height: 680, shown: true },
        ]
    }

    function test_synopsisNeedsATallWindow(data) {
        const billboard = makeBillboard({ items: heroes(2), windowHeight: data.height })
        const synopsis = findChild(currentPage(billboard), "synopsis")
        compare(synopsis.visible, data.shown)
        compare(synopsis.maximumLineCount, 2)
    }

    function test_compactPage() {
        const billboard = makeBillboard({ items: [hero({})], windowWidth: 719, windowHeight: 800 })
        compare(billboard.height, 464) // 58% of 800
        const page = currentPage(billboard)
        compare(findChild(page, "details").text, "2023 • Drama • Misterio")
        compare(findChild(page, "synopsis").maximumLineCount, 1)
        compare(findChild(page, "title").font.pixelSize, 26)
    }

    function test_widePage() {
        const billboard = makeBillboard({ items: [hero({})], windowWidth: 1280, windowHeight: 1080 })
        compare(billboard.height, 640)
        const page = currentPage(billboard)
        compare(findChild(page, "details").text, "2023 • Drama • Misterio • Suspenso")
        compare(findChild(page, "title").font.pixelSize, 38)
        compare(findChild(page, "typeBadge").children[0].text, "PELÍCULA")
        compare(findChild(page, "rating").text, "8.1")
        verify(!findChild(page, "countBadge").visible)
    }

    function test_badgesOfSeriesAndAnime_data() {
        return [
            { tag: "series, 1 season", fields: { type: "series", seasonsTotal: 1, episodesTotal: 12 },
              type: "SERIE", count: "12 EPISODIOS" },
            { tag: "series, 4 seasons", fields: { type: "series", seasonsTotal: 4, episodesTotal: 12 },
              type: "SERIE", count: "4 TEMPORADAS" },
            { tag: "anime", fields: { type: "anime", seasonsTotal: 1, episodesTotal: 24 },
              type: "ANIME", count: "24 EPISODIOS" },
        ]
    }

    function test_badgesOfSeriesAndAnime(data) {
        const billboard = makeBillboard({ items: [hero(data.fields)] })
        const page = currentPage(billboard)
        compare(findChild(page, "typeBadge").children[0].text, data.type)
        const count = findChild(page, "countBadge")
        verify(count.visible)
        compare(count.text, data.count)
    }

    function test_buttonsActOnTheCurrentPage() {
        const billboard = makeBillboard({ items: heroes(2), advanceInterval: 100000 })
        billboard._advance()
        tryCompare(billboard, "_currentPage", 1)
        tryCompare(billboard.pages, "contentX", billboard.width)
        const page = currentPage(billboard)
        mouseClick(findChild(page, "playButton"))
        mouseClick(findChild(page, "infoButton"))
        compare(playSpy.count, 1)
        compare(infoSpy.count, 1)
        compare(playSpy.signalArguments[0][0].title, "Título 1")
        compare(infoSpy.signalArguments[0][0].title, "Título 1")
    }

    function test_swipeStoresThePage() {
        const billboard = makeBillboard({ items: heroes(3), advanceInterval: 100000 })
        const y = billboard.height / 3
        mouseDrag(billboard, 800, y, -500, 0)
        tryCompare(billboard, "_currentPage", 1)
        tryCompare(billboard.pages, "moving", false)
        compare(billboard.pages.contentX, billboard.width)
    }
}
