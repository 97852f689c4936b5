import QtQuick
import QtTest
import Kavex

TestCase {
    id: testCase
    name: "Avatars"
    width: 300
    height: 300
    when: windowShown
    visible: true

    // A 4 × 2 red PNG.
    readonly property string redPng: "iVBORw0KGgoAAAANSUhEUgAAAAQAAAACCAIAAADwyuo0AAAAEElEQVR4nGP4z8AARwzIHABvqgf5gNwAKAAAAABJRU5ErkJggg=="

    Component {
        id: userAvatarComponent
        UserAvatar { radius: 20 }
    }

    Component {
        id: profileAvatarComponent
        ProfileAvatar { diameter: 50 }
    }

    function colorsEqual(actual, expected) {
        return Qt.colorEqual(actual, expected)
    }

    function test_initial_data() {
        return [
            { tag: "plain", name: "maría", expected: "M" },
            { tag: "leading blanks", name: "  \t lucía ", expected: "L" },
            { tag: "empty", name: "", expected: "U" },
            { tag: "only blanks", name: "   ", expected: "U" },
            { tag: "accented", name: "élodie", expected: "É" },
            { tag: "combining accent kept whole", name: "e\u0301mile", expected: "E\u0301" },
            { tag: "emoji not split", name: "\u{1F600} Ana", expected: "\u{1F600}" },
            { tag: "digit", name: "7even", expected: "7" },
        ]
    }

    function test_initial(data) {
        const avatar = createTemporaryObject(userAvatarComponent, testCase, { name: data.name })
        compare(findChild(avatar, "avatarInitial").text, data.expected)
        verify(findChild(avatar, "avatarFallback").visible)
    }

    function test_initialFollowsRadius() {
        const avatar = createTemporaryObject(userAvatarComponent, testCase, { name: "x", radius: 48 })
        compare(avatar.width, 96)
        compare(findChild(avatar, "avatarInitial").font.pixelSize, Math.round(48 * 0.9))
    }

    function test_photoUrlsThatShowTheFallback_data() {
        return [
            { tag: "empty", url: "" },
            { tag: "other scheme", url: "ftp://example.com/me.png" },
            { tag: "file", url: "file:///etc/passwd" },
            { tag: "no scheme", url: "me.png" },
            { tag: "upper-case scheme", url: "HTTPS://example.com/me.png" },
            { tag: "data without comma", url: "data:image/png;base64" + redPng },
            { tag: "data not base64", url: "data:image/png;base64,@@not base64@@" },
            { tag: "data empty", url: "data:image/png;base64," },
        ]
    }

    function test_photoUrlsThatShowTheFallback(data) {
        const avatar = createTemporaryObject(userAvatarComponent, testCase,
                                             { name: "Ana", photoUrl: data.url })
        compare(avatar.inlineSource.toString(), "")
        verify(findChild(avatar, "avatarNetworkImage") === null)
        wait(50)
        verify(findChild(avatar, "avatarFallback").visible)
        verify(!findChild(avatar, "avatarPhoto").visible)
    }

    function test_inlinePictureIsDecodedAndShown() {
        const avatar = createTemporaryObject(userAvatarComponent, testCase,
                                             { name: "Ana", photoUrl: "data:image/png;base64," + redPng })
        tryVerify(function() { return avatar.photoShown })
        verify(findChild(avatar, "avatarPhoto").visible)
        verify(!findChild(avatar, "avatarFallback").visible)
        // Only what follows the first comma is the picture; the media type is not trusted.
        const untyped = createTemporaryObject(userAvatarComponent, testCase,
                                              { photoUrl: "data:text/plain," + redPng })
        tryVerify(function() { return untyped.photoShown })
    }

    function test_inlineBytesThatAreNoPictureShowTheFallback() {
        ignoreWarning(/Failed to get image from provider/)
        const avatar = createTemporaryObject(userAvatarComponent, testCase,
                                             { name: "Ana", photoUrl: "data:image/png;base64,aGVsbG8gd29ybGQ=" })
        const picture = findChild(avatar, "avatarPicture")
        tryCompare(picture, "status", Image.Error)
        verify(findChild(avatar, "avatarFallback").visible)
    }

    function test_networkPhotoGoesThroughTheImageLoader() {
        // Nothing listens on port 9: the load fails and the photo's error view is the initial.
        const avatar = createTemporaryObject(userAvatarComponent, testCase,
                                             { name: "nico", photoUrl: "http://127.0.0.1:9/me.jpg" })
        const network = findChild(avatar, "avatarNetworkImage")
        verify(network !== null)
        compare(network.url, "http://127.0.0.1:9/me.jpg")
        compare(network.cacheWidth, 40) // the avatar's own size, in logical pixels
        compare(network.cacheHeight, 40)
        compare(network.fit, PictureItem.Cover)
        tryCompare(network, "status", KavexNetworkImageState.Error, 10000)
        tryVerify(function() {
            const initial = findChild(network, "avatarInitial")
            return initial !== null && initial.text === "N"
        })
        verify(!avatar.photoShown)
    }

    function test_presetsReachQmlInOrder() {
        const ids = AvatarPresets.presets.map(function(p) { return p.id })
        compare(ids, ["horus_gold", "amun_cyan", "anubis_purple", "bastet_pink", "osiris_emerald",
                      "ra_solar", "kids_sparkle"])
        compare(AvatarPresets.byId("kids_sparkle").isKids, true)
        compare(AvatarPresets.byId("unknown").id, "horus_gold")
    }

    function test_presetDrawing_data() {
        return [
            { tag: "amun", id: "amun_cyan", colors: ["#00E5FF", "#007AFF", "#0044B2"], icon: "sparkles" },
            { tag: "kids", id: "kids_sparkle", colors: ["#FF6FD8", "#3813C2", "#10E7FF"], icon: "gamepad-2" },
            { tag: "unknown id", id: "nope", colors: ["#FFE066", "#D4AF37", "#8C6D15"], icon: "crown" },
            { tag: "empty id", id: "", colors: ["#FFE066", "#D4AF37", "#8C6D15"], icon: "crown" },
        ]
    }

    function test_presetDrawing(data) {
        const avatar = createTemporaryObject(profileAvatarComponent, testCase, { avatarId: data.id })
        const disc = findChild(avatar, "avatarDisc")
        for (let i = 0; i < 3; ++i)
            verify(colorsEqual(disc.colors[i], data.colors[i]), "colour " + i)
        // The middle colour sits at the centre; the rims show 70 % of the diagonal around it.
        verify(colorsEqual(disc.centre, data.colors[1]))
        const icon = findChild(avatar, "avatarIcon")
        compare(icon.name, data.icon)
        compare(icon.size, 50 * 0.48)
        verify(Qt.colorEqual(icon.color, "white"))
        const glow = findChild(avatar, "avatarGlow")
        const first = Qt.tint(data.colors[0], "transparent")
        verify(Qt.colorEqual(Qt.rgba(glow.color.r, glow.color.g, glow.color.b, 1), first))
    }

    function test_discRimTakesTheDiagonalsColours() {
        const avatar = createTemporaryObject(profileAvatarComponent, testCase, { avatarId: "horus_gold" })
        const disc = findChild(avatar, "avatarDisc")
        // FFE066 → D4AF37 over the first half; the upper-left rim is 29.3 % of the way.
        const f = 1 - Math.SQRT1_2
        fuzzyCompare(disc.rimStart.r, (0xFF + (0xD4 - 0xFF) * f) / 255, 0.002)
        fuzzyCompare(disc.rimStart.g, (0xE0 + (0xAF - 0xE0) * f) / 255, 0.002)
        fuzzyCompare(disc.rimEnd.b, (0x37 + (0x15 - 0x37) * (1 - f)) / 255, 0.002)
    }

    function test_borderAndGlow_data() {
        return [
            { tag: "plain", selected: false, kids: false, border: Qt.rgba(1, 1, 1, 0.35), width: 1.2,
              glowAlpha: 0.3, blur: 8, spread: 0 },
            { tag: "kids", selected: false, kids: true, border: "#64D2FF", width: 1.2,
              glowAlpha: 0.3, blur: 8, spread: 0 },
            { tag: "selected", selected: true, kids: false, border: "white", width: 2.5,
              glowAlpha: 0.5, blur: 16, spread: 1.5 },
            { tag: "selected kids", selected: true, kids: true, border: "white", width: 2.5,
              glowAlpha: 0.5, blur: 16, spread: 1.5 },
        ]
    }

    function test_borderAndGlow(data) {
        const avatar = createTemporaryObject(profileAvatarComponent, testCase,
                                             { avatarId: "ra_solar", isSelected: data.selected, isKids: data.kids })
        const border = findChild(findChild(avatar, "avatarDisc"), "discBorder")
        compare(border.border.width, data.width)
        verify(Qt.colorEqual(border.border.color, data.border), border.border.color)
        const glow = findChild(avatar, "avatarGlow")
        fuzzyCompare(glow.color.a, data.glowAlpha, 0.005)
        compare(glow.glowRadius, data.blur)
        compare(glow.width, 50 + 2 * data.spread)
        // Offset 3 downward, grown by the spread on every side.
        compare(glow.y, 3 - data.spread)
        compare(glow.x, -data.spread)
    }
}
