import QtQuick
import Kavex

// The player's sheet of embedded audio and subtitle tracks. Each list is a list model with the
// roles name, detail and selected, or an array of objects with those fields; the subtitle list
// already starts with its "off" entry. A choice leaves the sheet open: the owner updates the
// lists and the sheet keeps the focus on the same place.
//
// Up and Down walk a section (and, stacked, run on from the audio tiles into the subtitle ones);
// side by side, Left and Right jump to the tile at the same height in the other section.
PlayerSheet {
    id: sheet
    objectName: "trackSheet"

    property var audioEntries: []
    property var subtitleEntries: []
    property string audioHeading
    property bool hasAudio: true

    signal audioChosen(int index)
    signal subtitleChosen(int index)

    readonly property bool sideBySide: contentWidth >= 450

    readonly property int _audioSection: 0
    readonly property int _subtitleSection: 1
    // Where the keyboard was, so that it lands there again when the lists are rebuilt.
    property int _focusSection: 0
    property int _focusIndex: 0

    iconName: "languages"
    title: "Audio y Subtítulos"
    subtitle: "Selecciona el idioma de las pistas incrustadas"
    maxPanelWidth: 720
    maxHeightShare: 0.72

    function _repeater(section) {
        return section === sheet._audioSection ? audioRepeater : subtitleRepeater
    }

    function _focusTile(section, index) {
        const repeater = sheet._repeater(section)
        if (index < 0 || index >= repeater.count)
            return false
        const tile = repeater.itemAt(index)
        if (!tile)
            return false
        tile.forceActiveFocus()
        return true
    }

    function _step(section, index, delta) {
        if (sheet._focusTile(section, index + delta) || sheet.sideBySide)
            return
        if (section === sheet._audioSection && delta > 0)
            sheet._focusTile(sheet._subtitleSection, 0)
        else if (section === sheet._subtitleSection && delta < 0)
            sheet._focusTile(sheet._audioSection, audioRepeater.count - 1)
    }

    function _cross(section, index, target) {
        if (!sheet.sideBySide || section === target)
            return
        sheet._focusTile(target, Math.min(index, sheet._repeater(target).count - 1))
    }

    function _selectedIndex(repeater) {
        for (let i = 0; i < repeater.count; ++i) {
            const tile = repeater.itemAt(i)
            if (tile && tile.selected)
                return i
        }
        return -1
    }

    function _focusSelected() {
        const audio = sheet._selectedIndex(audioRepeater)
        if (audio >= 0 && sheet._focusTile(sheet._audioSection, audio))
            return
        const subtitle = sheet._selectedIndex(subtitleRepeater)
        if (subtitle >= 0 && sheet._focusTile(sheet._subtitleSection, subtitle))
            return
        if (!sheet._focusTile(sheet._audioSection, 0))
            sheet._focusTile(sheet._subtitleSection, 0)
    }

    function _tileHasFocus() {
        for (const repeater of [audioRepeater, subtitleRepeater]) {
            for (let i = 0; i < repeater.count; ++i) {
                const tile = repeater.itemAt(i)
                if (tile && tile.activeFocus)
                    return true
            }
        }
        return false
    }

    // A rebuilt list replaces its tiles, and the focused one goes with them.
    function _restoreFocus() {
        if (!sheet.open || !sheet.activeFocus || sheet._tileHasFocus())
            return
        const count = sheet._repeater(sheet._focusSection).count
        if (!sheet._focusTile(sheet._focusSection, Math.min(sheet._focusIndex, count - 1)))
            sheet._focusSelected()
    }

    function _noteFocus(section, index, tile) {
        sheet._focusSection = section
        sheet._focusIndex = index
        sheet.ensureVisible(tile)
    }

    onOpened: sheet._focusSelected()

    component SectionTitle: PlainText {
        width: parent ? parent.width : 0
        color: AppleTvTheme.secondaryText
        elide: Text.ElideRight
        font.family: AppleTvTheme.fontFamily
        font.pixelSize: 12
        font.weight: Font.Bold
        font.letterSpacing: 0.8
    }

    Item {
        id: layout
        width: parent.width
        height: sheet.sideBySide ? Math.max(audioSection.height, subtitleSection.height)
                                 : subtitleSection.y + subtitleSection.height

        Column {
            id: audioSection
            width: sheet.sideBySide ? (layout.width - 20) / 2 : layout.width
            spacing: 10

            SectionTitle {
                objectName: "audioSectionTitle"
                text: sheet.audioHeading
            }

            Rectangle {
                width: parent.width
                height: 58
                visible: !sheet.hasAudio
                radius: 14
                color: Qt.rgba(1, 1, 1, 0.04)
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.08)
                PlainText {
                    objectName: "defaultAudioText"
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Audio predeterminado activo"
                    color: Qt.rgba(1, 1, 1, 0.7)
                    elide: Text.ElideRight
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 14
                }
            }

            Repeater {
                id: audioRepeater
                model: sheet.hasAudio ? sheet.audioEntries : 0
                onItemAdded: Qt.callLater(sheet._restoreFocus)

                delegate: PlayerSheetTile {
                    id: audioTile
                    required property var model
                    required property int index
                    readonly property var entry: model.modelData !== undefined ? model.modelData : model

                    objectName: "audioTile" + index
                    width: audioSection.width
                    name: entry.name ?? ""
                    detail: entry.detail ?? ""
                    selected: entry.selected ?? false
                    onActivated: sheet.audioChosen(index)
                    onActiveFocusChanged: if (activeFocus) sheet._noteFocus(sheet._audioSection, index, audioTile)
                    Keys.onUpPressed: sheet._step(sheet._audioSection, index, -1)
                    Keys.onDownPressed: sheet._step(sheet._audioSection, index, 1)
                    Keys.onRightPressed: sheet._cross(sheet._audioSection, index, sheet._subtitleSection)
                }
            }
        }

        Column {
            id: subtitleSection
            x: sheet.sideBySide ? audioSection.width + 20 : 0
            y: sheet.sideBySide ? 0 : audioSection.height + 24
            width: audioSection.width
            spacing: 10

            SectionTitle {
                objectName: "subtitleSectionTitle"
                text: "SUBTÍTULOS INCRUSTADOS"
            }

            Repeater {
                id: subtitleRepeater
                model: sheet.subtitleEntries
                onItemAdded: Qt.callLater(sheet._restoreFocus)

                delegate: PlayerSheetTile {
                    id: subtitleTile
                    required property var model
                    required property int index
                    readonly property var entry: model.modelData !== undefined ? model.modelData : model

                    objectName: "subtitleTile" + index
                    width: subtitleSection.width
                    name: entry.name ?? ""
                    detail: entry.detail ?? ""
                    selected: entry.selected ?? false
                    onActivated: sheet.subtitleChosen(index)
                    onActiveFocusChanged: if (activeFocus) sheet._noteFocus(sheet._subtitleSection, index, subtitleTile)
                    Keys.onUpPressed: sheet._step(sheet._subtitleSection, index, -1)
                    Keys.onDownPressed: sheet._step(sheet._subtitleSection, index, 1)
                    Keys.onLeftPressed: sheet._cross(sheet._subtitleSection, index, sheet._audioSection)
                }
            }
        }
    }
}
