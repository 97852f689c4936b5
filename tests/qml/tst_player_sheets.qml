import QtQuick
import QtTest
import Kavex

// The player's two bottom sheets over plain data: texts, the marked tile, the side-by-side or
// stacked sections of the track sheet, choosing by mouse and keyboard, the ways to close, the
// focus on opening and closing, and the audio section of a stream without audio tracks.
TestCase {
    id: testCase
    name: "PlayerSheets"
    width: 1000
    height: 700
    when: windowShown
    visible: true

    readonly property var speedList: [
        { value: 0.5, name: "0.5x", detail: "Cámara lenta / Medio ritmo" },
        { value: 0.75, name: "0.75x", detail: "Pausado" },
        { value: 1.0, name: "1.0x (Normal)", detail: "Velocidad estándar de emisión" },
        { value: 1.25, name: "1.25x", detail: "Ligeramente acelerado" },
        { value: 1.5, name: "1.5x", detail: "Rápido" },
        { value: 2.0, name: "2.0x", detail: "Doble velocidad" },
    ]

    Component {
        id: audioModel
        ListModel {
            ListElement { name: "Automático"; detail: "Pista de audio principal"; selected: false }
            ListElement { name: "Español (Latino)"; detail: "AAC • Estéreo 2.0"; selected: true }
            ListElement { name: "Japonés (Original)"; detail: "AC3 • Surround 5.1"; selected: false }
        }
    }

    Component {
        id: subtitleModel
        ListModel {
            ListElement { name: "Desactivados"; detail: "Sin subtítulos en pantalla"; selected: false }
            ListElement { name: "Automático"; detail: "Incrustado"; selected: false }
            ListElement { name: "Español [Forzados]"; detail: "Solo forzados • ASS"; selected: true }
        }
    }

    // The player: something holds the keyboard before a sheet opens, the sheet covers it all, and
    // keys a sheet lets through land here.
    Component {
        id: hostComponent
        Item {
            property var keys: []
            Keys.onPressed: event => keys.push(event.key)
            property alias previous: previous
            property alias trackSheet: trackSheet
            property alias speedSheet: speedSheet
            anchors.fill: parent
            Item {
                id: previous
                focus: true
            }
            PlayerTrackSheet {
                id: trackSheet
                anchors.fill: parent
                audioHeading: "PISTAS DE AUDIO (DUAL AUDIO)"
            }
            PlayerSpeedSheet {
                id: speedSheet
                anchors.fill: parent
                speeds: testCase.speedList
            }
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function makeHost() {
        const host = createTemporaryObject(hostComponent, testCase)
        host.trackSheet.audioEntries = createTemporaryObject(audioModel, testCase)
        host.trackSheet.subtitleEntries = createTemporaryObject(subtitleModel, testCase)
        host.previous.forceActiveFocus()
        return host
    }

    function chosen(signalSpy) {
        return signalSpy.signalArguments.map(args => args[0])
    }

    function openSheet(sheet) {
        sheet.open = true
        tryCompare(sheet, "opacity", 1)
    }

    function tile(sheet, name) {
        const found = findChild(sheet, name)
        verify(found, name + " is missing")
        return found
    }

    function checkTiles(sheet, prefix, expected) {
        for (let i = 0; i < expected.length; ++i) {
            const t = tile(sheet, prefix + i)
            compare(findChild(t, "tileName").text, expected[i].name)
            compare(findChild(t, "tileDetail").text, expected[i].detail)
            compare(findChild(t, "tileCheck").visible, expected[i].selected, prefix + i)
            compare(findChild(t, "tileName").font.bold, expected[i].selected, prefix + i)
        }
        compare(findChild(sheet, prefix + expected.length), null)
    }

    function test_trackSheetShowsBothLists() {
        const host = makeHost()
        const sheet = host.trackSheet
        verify(!sheet.visible)
        openSheet(sheet)
        compare(findChild(sheet, "sheetTitle").text, "Audio y Subtítulos")
        compare(findChild(sheet, "sheetSubtitle").text, "Selecciona el idioma de las pistas incrustadas")
        compare(findChild(sheet, "audioSectionTitle").text, "PISTAS DE AUDIO (DUAL AUDIO)")
        compare(findChild(sheet, "subtitleSectionTitle").text, "SUBTÍTULOS INCRUSTADOS")
        verify(!findChild(sheet, "defaultAudioText").visible)
        checkTiles(sheet, "audioTile", [
            { name: "Automático", detail: "Pista de audio principal", selected: false },
            { name: "Español (Latino)", detail: "AAC • Estéreo 2.0", selected: true },
            { name: "Japonés (Original)", detail: "AC3 • Surround 5.1", selected: false },
        ])
        checkTiles(sheet, "subtitleTile", [
            { name: "Desactivados", detail: "Sin subtítulos en pantalla", selected: false },
            { name: "Automático", detail: "Incrustado", selected: false },
            { name: "Español [Forzados]", detail: "Solo forzados • ASS", selected: true },
        ])
        // A choice the owner applies in place moves the mark.
        sheet.audioEntries.setProperty(1, "selected", false)
        sheet.audioEntries.setProperty(2, "selected", true)
        verify(findChild(tile(sheet, "audioTile2"), "tileCheck").visible)
        verify(!findChild(tile(sheet, "audioTile1"), "tileCheck").visible)

        const panel = findChild(sheet, "sheetPanel")
        compare(panel.width, 720)
        verify(panel.height <= 0.72 * sheet.height)
    }

    function test_trackSheetWithoutAudio() {
        const host = makeHost()
        const sheet = host.trackSheet
        sheet.hasAudio = false
        sheet.audioHeading = "PISTAS DE AUDIO "
        openSheet(sheet)
        const text = findChild(sheet, "defaultAudioText")
        verify(text.visible)
        compare(text.text, "Audio predeterminado activo")
        compare(findChild(sheet, "audioTile0"), null)
        // The keyboard starts on the chosen subtitle, and Left has no audio tile to go to.
        tryVerify(() => tile(sheet, "subtitleTile2").activeFocus)
        keyClick(Qt.Key_Left)
        verify(tile(sheet, "subtitleTile2").activeFocus)
    }

    function test_sectionsLayout_data() {
        // The panel keeps 12 on each side and lays its content out 24 in from its edges.
        return [
            { tag: "content 450: side by side", width: 450 + 48 + 24, sideBySide: true },
            { tag: "content 449: stacked", width: 449 + 48 + 24, sideBySide: false },
            { tag: "narrow window: stacked", width: 360, sideBySide: false },
        ]
    }

    function test_sectionsLayout(data) {
        const host = makeHost()
        host.anchors.fill = undefined
        host.width = data.width
        host.height = 900
        const sheet = host.trackSheet
        openSheet(sheet)
        compare(sheet.contentWidth, data.width - 72)
        compare(sheet.sideBySide, data.sideBySide)
        const audio = tile(sheet, "audioTile0")
        const lastAudio = tile(sheet, "audioTile2")
        const subtitle = tile(sheet, "subtitleTile0")
        const a = audio.mapToItem(sheet, 0, 0)
        const s = subtitle.mapToItem(sheet, 0, 0)
        if (data.sideBySide) {
            compare(s.y, a.y)
            verify(s.x >= a.x + audio.width, "the subtitles overlap the audio")
            verify(s.x + subtitle.width <= a.x + sheet.contentWidth + 0.5)
        } else {
            compare(s.x, a.x)
            compare(subtitle.width, sheet.contentWidth)
            verify(s.y > lastAudio.mapToItem(sheet, 0, 0).y + lastAudio.height, "subtitles are not below the audio")
        }
    }

    function test_trackSheetChoosesByClickAndStaysOpen() {
        const host = makeHost()
        const sheet = host.trackSheet
        const audioSpy = spy(sheet, "audioChosen")
        const subtitleSpy = spy(sheet, "subtitleChosen")
        const closeSpy = spy(sheet, "closeRequested")
        openSheet(sheet)
        mouseClick(tile(sheet, "audioTile2"))
        compare(chosen(audioSpy), [2])
        mouseClick(tile(sheet, "subtitleTile0"))
        compare(chosen(subtitleSpy), [0])
        compare(closeSpy.count, 0)
        verify(sheet.open)
    }

    function test_trackSheetKeyboardSideBySide() {
        const host = makeHost()
        const sheet = host.trackSheet
        const audioSpy = spy(sheet, "audioChosen")
        const subtitleSpy = spy(sheet, "subtitleChosen")
        openSheet(sheet)
        verify(sheet.sideBySide)
        tryVerify(() => tile(sheet, "audioTile1").activeFocus)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down) // stays on the last audio tile
        verify(tile(sheet, "audioTile2").activeFocus)
        keyClick(Qt.Key_Return)
        compare(chosen(audioSpy), [2])
        keyClick(Qt.Key_Right)
        verify(tile(sheet, "subtitleTile2").activeFocus)
        keyClick(Qt.Key_Up)
        keyClick(Qt.Key_Space)
        compare(chosen(subtitleSpy), [1])
        keyClick(Qt.Key_Left)
        verify(tile(sheet, "audioTile1").activeFocus)
    }

    function test_trackSheetKeyboardStacked() {
        const host = makeHost()
        host.anchors.fill = undefined
        host.width = 400
        host.height = 900
        const sheet = host.trackSheet
        openSheet(sheet)
        verify(!sheet.sideBySide)
        tryVerify(() => tile(sheet, "audioTile1").activeFocus)
        keyClick(Qt.Key_Right) // no section beside it
        verify(tile(sheet, "audioTile1").activeFocus)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        verify(tile(sheet, "subtitleTile0").activeFocus)
        keyClick(Qt.Key_Up)
        verify(tile(sheet, "audioTile2").activeFocus)
    }

    // The owner may hand over new arrays after each choice: the keyboard stays where it was.
    function test_rebuiltListKeepsTheFocus() {
        const host = makeHost()
        const sheet = host.trackSheet
        const entries = selected => [0, 1, 2].map(i => ({ name: "Pista " + i, detail: "AAC", selected: i === selected }))
        sheet.audioEntries = entries(0)
        openSheet(sheet)
        tryVerify(() => tile(sheet, "audioTile0").activeFocus)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        sheet.audioEntries = entries(2)
        tryVerify(() => tile(sheet, "audioTile2").activeFocus)
        verify(findChild(tile(sheet, "audioTile2"), "tileCheck").visible)
    }

    function test_speedSheet() {
        const host = makeHost()
        const sheet = host.speedSheet
        const speedSpy = spy(sheet, "speedChosen")
        openSheet(sheet)
        compare(findChild(sheet, "sheetTitle").text, "Velocidad de Reproducción")
        compare(findChild(sheet, "sheetSubtitle").text, "Ajusta el ritmo sin alterar el tono del audio")
        compare(findChild(sheet, "sheetPanel").width, 480)
        checkTiles(sheet, "speedTile", speedList.map(s => ({ name: s.name, detail: s.detail, selected: s.value === 1.0 })))

        tryVerify(() => tile(sheet, "speedTile2").activeFocus)
        keyClick(Qt.Key_Up)
        keyClick(Qt.Key_Return)
        compare(chosen(speedSpy), [0.75])
        mouseClick(tile(sheet, "speedTile4"))
        compare(chosen(speedSpy), [0.75, 1.5])

        // A rate set elsewhere, off the list, marks no tile.
        sheet.currentRate = 1.1
        for (let i = 0; i < speedList.length; ++i)
            verify(!tile(sheet, "speedTile" + i).selected)
        sheet.currentRate = 2.0
        verify(tile(sheet, "speedTile5").selected)
    }

    function test_closing_data() {
        return [
            { tag: "tracks: Escape", sheet: "trackSheet", how: "escape" },
            { tag: "tracks: backdrop", sheet: "trackSheet", how: "backdrop" },
            { tag: "tracks: close button", sheet: "trackSheet", how: "button" },
            { tag: "tracks: close button by keys", sheet: "trackSheet", how: "buttonKeys" },
            { tag: "speeds: close button by keys", sheet: "speedSheet", how: "buttonKeys" },
            { tag: "speeds: Escape", sheet: "speedSheet", how: "escape" },
            { tag: "speeds: backdrop", sheet: "speedSheet", how: "backdrop" },
        ]
    }

    function test_closing(data) {
        const host = makeHost()
        const sheet = host[data.sheet]
        const closeSpy = spy(sheet, "closeRequested")
        openSheet(sheet)
        tryVerify(() => sheet.activeFocus)
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_BracketRight)
        if (data.how === "escape") {
            keyClick(Qt.Key_Escape)
        } else if (data.how === "button") {
            mouseClick(findChild(sheet, "sheetCloseButton"))
        } else if (data.how === "buttonKeys") {
            const button = findChild(sheet, "sheetCloseButton")
            for (let i = 0; i < 12 && !button.activeFocus; ++i)
                keyClick(Qt.Key_Backtab)
            verify(button.activeFocus)
            keyClick(Qt.Key_Return)
        } else {
            const panel = findChild(sheet, "sheetPanel")
            mouseClick(sheet, sheet.width / 2, panel.mapToItem(sheet, 0, 0).y / 2)
            mouseClick(panel, panel.width / 2, 10) // the panel itself is no way out
        }
        compare(closeSpy.count, 1)
        // No key reaches the player while the sheet is up; closing hands the focus back.
        compare(host.keys, [])
        verify(!host.previous.activeFocus)
        sheet.open = false
        verify(host.previous.activeFocus)
        tryCompare(sheet, "visible", false)
    }

    // The player's controls beneath a sheet: a Tab stop that the player disables while a sheet
    // holds the keyboard, as the player screen does.
    Component {
        id: controlsHostComponent
        Item {
            anchors.fill: parent
            property alias button: button
            property alias trackSheet: trackSheet
            Item {
                id: button
                width: 40
                height: 40
                activeFocusOnTab: true
                enabled: !trackSheet.activeFocus
            }
            PlayerTrackSheet {
                id: trackSheet
                anchors.fill: parent
                audioHeading: "PISTAS DE AUDIO"
            }
        }
    }

    // Tab walks the open sheet's tiles and close button and never reaches the control that
    // opened it; closing gives the keyboard back to that control once it is enabled again.
    function test_tabStaysInTheSheetAndClosingReturnsToTheOpener() {
        const host = createTemporaryObject(controlsHostComponent, testCase)
        host.trackSheet.audioEntries = createTemporaryObject(audioModel, testCase)
        host.trackSheet.subtitleEntries = createTemporaryObject(subtitleModel, testCase)
        host.button.forceActiveFocus(Qt.TabFocusReason)
        verify(host.button.activeFocus)
        openSheet(host.trackSheet)
        tryVerify(() => tile(host.trackSheet, "audioTile1").activeFocus)
        verify(!host.button.enabled)
        const seen = new Set()
        for (let i = 0; i < 10; ++i) {
            keyClick(Qt.Key_Tab)
            const holder = testCase.Window.activeFocusItem
            verify(holder !== host.button)
            let inside = false
            for (let it = holder; it; it = it.parent)
                inside = inside || it === host.trackSheet
            verify(inside, "Tab left the sheet for " + holder)
            seen.add(holder.objectName)
        }
        verify(seen.has("sheetCloseButton"))
        verify(seen.has("subtitleTile2"))
        host.trackSheet.open = false
        tryVerify(() => host.button.activeFocus)
    }
}
