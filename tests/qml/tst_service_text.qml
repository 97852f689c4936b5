import QtQuick
import QtTest
import Kavex

// Titles, synopses, genres, episode names and hints holding markup are drawn as written, and
// the <img> they name is never fetched: the picture server would answer it, and records nothing.
TestCase {
    id: testCase
    name: "ServiceText"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    readonly property string imgPath: "/poster/2x2-markup"

    function markup(word) {
        return "<b>" + word + "</b><img src=\"" + pictureServerUrl + imgPath + "-" + word + ".png\">"
    }

    Component {
        id: billboardComponent
        HeroBillboard { width: 1000; windowWidth: 1280; windowHeight: 720; advanceInterval: 100000 }
    }
    Component {
        id: cardComponent
        AppleTvCard {}
    }
    Component {
        id: continueComponent
        ContinueWatchingShelf { width: 800; windowWidth: 1280 }
    }
    Component {
        id: shelfComponent
        MediaShelf { width: 900; windowWidth: 1280 }
    }
    Component {
        id: chipComponent
        CatalogGenreChip {}
    }
    Component {
        id: fieldComponent
        PlainTextField { width: 300 }
    }
    Component {
        id: tipComponent
        Item {
            width: 40
            height: 40
            property alias tip: tip
            PlainToolTip { id: tip; delay: 0 }
        }
    }

    // Every item below `root` that draws text the way Text does.
    function textItems(root) {
        const found = []
        const walk = item => {
            if (typeof item.textFormat === "number" && typeof item.text === "string")
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        walk(root)
        return found
    }

    // Each string is shown by some text item exactly as written (`whole`) or within its line,
    // and no item holding markup reads it as markup.
    function verifyShownAsWritten(root, whole, within) {
        waitForRendering(root)
        const items = textItems(root)
        for (const s of whole)
            verify(items.some(item => item.text === s), "not shown as written: " + s)
        for (const s of within || [])
            verify(items.some(item => item.text.indexOf(s) >= 0), "not shown as written: " + s)
        let withMarkup = 0
        for (const item of items) {
            if (item.text.indexOf("<img") < 0)
                continue
            ++withMarkup
            compare(item.textFormat, Text.PlainText, "read as markup: " + item.text)
        }
        verify(withMarkup > 0)
        // What a guessing item fetches starts as soon as it lays out; give it time to arrive.
        wait(150)
        compare(pictureServer.requestCount(imgPath), 0)
    }

    function test_billboard() {
        const item = MediaRecords.mediaItem({
            _id: "h1", title: markup("title"), type: "movie", year: "2023",
            genres: [markup("genre"), "Drama"], rating: "8.1", synopsis: markup("synopsis") })
        const billboard = createTemporaryObject(billboardComponent, testCase, { items: [item] })
        verifyShownAsWritten(billboard, [markup("title"), markup("synopsis")], [markup("genre")])
        verify(findChild(billboard, "synopsis").visible)
    }

    function test_posterCard() {
        const item = MediaRecords.mediaItem({ _id: "c1", title: markup("card"), type: "movie",
                                              year: "2021" })
        const card = createTemporaryObject(cardComponent, testCase, { item: item })
        verifyShownAsWritten(card, [markup("card")])
    }

    function test_continueWatching() {
        const entry = MediaRecords.watchHistoryItem({
            mediaId: "m1", title: markup("series"), type: "series", rawUrl: "https://cdn/1",
            episodeTitle: markup("episode"), positionMillis: 60000, durationMillis: 600000 })
        const shelf = createTemporaryObject(continueComponent, testCase, { items: [entry] })
        verifyShownAsWritten(shelf, [markup("series"), markup("episode")])
    }

    function test_shelfAndGenreChip() {
        const shelf = createTemporaryObject(shelfComponent, testCase, {
            title: markup("shelf"),
            items: [MediaRecords.mediaItem({ _id: "s1", title: markup("inshelf"), type: "movie" })]
        })
        verifyShownAsWritten(shelf, [markup("shelf"), markup("inshelf")])
        const chip = createTemporaryObject(chipComponent, testCase, { label: markup("chip") })
        verifyShownAsWritten(chip, [markup("chip")])
    }

    // The house field and tooltip: the pieces the style would draw as rich text are plain.
    function test_hintAndToolTip() {
        const field = createTemporaryObject(fieldComponent, testCase, { hint: markup("hint") })
        verifyShownAsWritten(field, [markup("hint")])
        field.text = "algo"
        verify(!findChild(field, "hintText").visible)

        const holder = createTemporaryObject(tipComponent, testCase)
        holder.tip.text = markup("tip")
        holder.tip.visible = true
        tryVerify(() => holder.tip.opened)
        verifyShownAsWritten(holder.tip.contentItem, [markup("tip")])
    }
}
