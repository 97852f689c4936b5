import QtQuick
import Kavex

// The player's sheet of playback speeds. `speeds` is an array of { value, name, detail }; the
// tile whose value equals `currentRate` exactly is the current one, so a rate set elsewhere to a
// speed outside the list marks none. Up and Down move between tiles.
PlayerSheet {
    id: sheet
    objectName: "speedSheet"

    property var speeds: []
    property real currentRate: 1.0

    signal speedChosen(real value)

    iconName: "play-circle"
    title: "Velocidad de Reproducción"
    subtitle: "Ajusta el ritmo sin alterar el tono del audio"
    maxPanelWidth: 480
    maxHeightShare: 0.65

    function _focusTile(index) {
        const tile = index >= 0 && index < repeater.count ? repeater.itemAt(index) : null
        if (tile)
            tile.forceActiveFocus()
    }

    onOpened: {
        for (let i = 0; i < repeater.count; ++i) {
            if (repeater.itemAt(i).selected) {
                sheet._focusTile(i)
                return
            }
        }
        sheet._focusTile(0)
    }

    Column {
        width: parent.width
        spacing: 10

        Repeater {
            id: repeater
            model: sheet.speeds

            delegate: PlayerSheetTile {
                id: speedTile
                required property var modelData
                required property int index

                objectName: "speedTile" + index
                width: parent ? parent.width : 0
                name: modelData.name ?? ""
                detail: modelData.detail ?? ""
                selected: modelData.value === sheet.currentRate
                onActivated: sheet.speedChosen(modelData.value)
                onActiveFocusChanged: if (activeFocus) sheet.ensureVisible(speedTile)
                Keys.onUpPressed: sheet._focusTile(index - 1)
                Keys.onDownPressed: sheet._focusTile(index + 1)
            }
        }
    }
}
