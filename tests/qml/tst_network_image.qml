import QtQuick
import QtTest
import Kavex

// KavexNetworkImage against the local picture server: which layer shows when, the cross-fade
// between them, and what a change of URL does.
TestCase {
    id: testCase
    name: "KavexNetworkImage"
    when: windowShown
    visible: true
    width: 400
    height: 400

    Component {
        id: imageComponent
        KavexNetworkImage {
            width: 120
            height: 180
            cacheWidth: 120
            cacheHeight: 180
        }
    }

    Component {
        id: customPlaceholder
        Rectangle { objectName: "customPlaceholder"; color: "#222222" }
    }

    Component {
        id: customError
        Rectangle { objectName: "customError"; color: "#330000" }
    }

    function pictureUrl(path) {
        return pictureServerUrl + path
    }

    function layers(view) {
        const found = []
        for (let i = 0; i < view.children.length; ++i) {
            if (view.children[i].objectName.startsWith("layer_"))
                found.push(view.children[i])
        }
        return found
    }

    function keysSeenBy(view) {
        const seen = []
        view.shownKeyChanged.connect(() => seen.push(view.shownKey))
        return seen
    }

    function test_placeholderThenPicture() {
        const url = pictureUrl("/slow/300/poster/600x900.png?case=placeholder")
        const view = createTemporaryObject(imageComponent, testCase,
                                           { url: url, placeholder: customPlaceholder })
        compare(view.shownKey, url + "_loading")
        verify(view.isLoading)
        verify(findChild(view, "customPlaceholder"))

        tryCompare(view, "shownKey", url + "_img")
        verify(!view.isLoading)
        const picture = findChild(view, "picture")
        compare(picture.sourceSize, Qt.size(120, 180)) // decoded at card size, not 600 x 900
        compare(picture.fit, PictureItem.Cover)
        // The placeholder fades out and goes; one layer stays, fully shown.
        tryVerify(() => layers(view).length === 1)
        compare(layers(view)[0].opacity, 1)
    }

    function test_nothingToShow_data() {
        return [
            { tag: "bytes that are no picture", path: "/broken.jpg", custom: false },
            { tag: "empty body", path: "/empty.png", custom: false },
            { tag: "not found, own error view", path: "/status/404?x=1", custom: true },
            { tag: "no URL", path: null, custom: false },
        ]
    }

    function test_nothingToShow(data) {
        const url = data.path === null ? "" : pictureUrl(data.path)
        const props = { url: url }
        if (data.custom)
            props.errorView = customError
        const view = createTemporaryObject(imageComponent, testCase, props)
        tryCompare(view, "shownKey", url + "_err")
        tryVerify(() => layers(view).length === 1)
        compare(findChild(view, "customError") !== null, data.custom)
        verify(!findChild(view, "picture"))
    }

    function test_pictureInMemoryShowsWithoutPlaceholder() {
        const url = pictureUrl("/poster/200x300.png?case=memory")
        const first = createTemporaryObject(imageComponent, testCase, { url: url })
        tryCompare(first, "shownKey", url + "_img")

        const second = createTemporaryObject(imageComponent, testCase, { url: url })
        const seen = keysSeenBy(second)
        tryCompare(second, "shownKey", url + "_img")
        compare(seen, [url + "_img"])
        compare(layers(second)[0].opacity, 1) // the first layer appears without a fade
    }

    function test_newUrlReplacesTheOldOne() {
        const oldUrl = pictureUrl("/slow/500/poster/100x100.png?case=old")
        const newUrl = pictureUrl("/poster/300x450.png?case=new")
        const view = createTemporaryObject(imageComponent, testCase, { url: oldUrl })
        const seen = keysSeenBy(view)
        view.url = newUrl
        tryCompare(view, "shownKey", newUrl + "_img")
        wait(700) // the old download ends meanwhile; its picture must not come back
        compare(view.shownKey, newUrl + "_img")
        compare(findChild(view, "picture").sourceSize, Qt.size(120, 180))
        verify(!seen.includes(oldUrl + "_img"))
    }

    function test_decodedAtTheScreensPixelRatio() {
        const url = pictureUrl("/poster/600x900.png?case=ratio")
        const view = createTemporaryObject(imageComponent, testCase, { url: url, devicePixelRatio: 2 })
        tryCompare(view, "shownKey", url + "_img")
        const picture = findChild(view, "picture")
        // Twice the pixels of the card, drawn in the card's own logical box.
        compare(picture.sourceSize, Qt.size(240, 360))
        compare(Qt.size(picture.width, picture.height), Qt.size(120, 180))
        tryVerify(() => layers(view).length === 1)

        // Back on a plain screen: decoded again for it, in the same layer without a fade.
        const seen = keysSeenBy(view)
        view.devicePixelRatio = 1
        tryCompare(picture, "sourceSize", Qt.size(120, 180))
        compare(layers(view).length, 1)
        compare(seen, [])
    }

    Component {
        id: pageComponent
        Item { width: 200; height: 200 }
    }

    // A page hidden for a while lets its decoded pictures go and decodes them again when it
    // shows; a quick look away keeps them. Neither shows a placeholder or a cross-fade.
    function test_hiddenPageReleasesItsPictures() {
        const url = pictureUrl("/poster/600x900.png?case=release")
        const page = createTemporaryObject(pageComponent, testCase)
        const view = imageComponent.createObject(page, { url: url, releaseDelay: 300 })
        tryCompare(view, "shownKey", url + "_img")
        tryVerify(() => layers(view).length === 1)
        const picture = findChild(view, "picture")
        const seen = keysSeenBy(view)
        let emptied = 0
        picture.imageChanged.connect(() => { if (picture.sourceSize.width === 0) ++emptied })

        page.visible = false
        wait(100)
        page.visible = true
        wait(400)
        compare(emptied, 0)

        page.visible = false
        tryCompare(picture, "sourceSize", Qt.size(0, 0))
        page.visible = true
        tryCompare(picture, "sourceSize", Qt.size(120, 180))
        compare(layers(view).length, 1)
        compare(seen, [])
        verify(!view.isLoading)
    }

    function test_pictureToPictureCrossFades() {
        const first = pictureUrl("/poster/120x180.png?case=fadeA")
        const second = pictureUrl("/poster/240x360.png?case=fadeB")
        const view = createTemporaryObject(imageComponent, testCase, { url: first })
        tryCompare(view, "shownKey", first + "_img")
        tryVerify(() => layers(view).length === 1)

        view.url = second
        tryCompare(view, "shownKey", second + "_img")
        // Both pictures are on screen while one fades into the other, then only the new one.
        tryVerify(() => layers(view).length === 1, 2000)
        const shown = layers(view)[0]
        compare(shown.key, second + "_img")
        compare(shown.opacity, 1)
    }
}
