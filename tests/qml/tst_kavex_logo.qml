import QtQuick
import QtTest
import Kavex

TestCase {
    id: testCase
    name: "KavexLogo"
    when: windowShown
    visible: true

    Component {
        id: logoComponent
        KavexLogo {}
    }

    function test_wordmarkSizeIsClamped_data() {
        return [
            { tag: "sign-in bar", size: 28, expected: 15.12 },
            { tag: "tiny", size: 4, expected: 11 },
            { tag: "lower edge", size: 11 / 0.54, expected: 11 },
            { tag: "huge", size: 100, expected: 18 },
        ]
    }

    function test_wordmarkSizeIsClamped(data) {
        const logo = createTemporaryObject(logoComponent, testCase, { size: data.size, showWordmark: true })
        fuzzyCompare(logo.wordmarkSize, data.expected, 1e-9)
    }

    function test_assetReplacesFallbackOnceLoaded() {
        const logo = createTemporaryObject(logoComponent, testCase, { size: 44 })
        tryVerify(function() { return logo.assetReady })
        verify(!findChild(logo, "logoFallback").visible)
    }
}
