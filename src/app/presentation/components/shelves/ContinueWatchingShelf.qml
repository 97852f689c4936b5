import QtQuick
import QtQuick.Window
import Kavex

// "Continuar viendo": the row of wide cards for the titles the active profile has started,
// each with its progress and the time left. An empty list draws nothing at all. The row is one
// Tab stop; the arrows move along it.
//
//     ContinueWatchingShelf { items: history; onResume: entry => play(entry)
//                             onRemove: entry => forget(entry) }
Column {
    id: shelf

    // WatchHistoryItem values.
    property var items: []
    property real windowWidth: Window.width

    readonly property var layout: ShelfLayout.continueWatching(windowWidth)
    readonly property int count: items ? items.length : 0
    readonly property alias row: row
    readonly property bool _isHovered: row._isHovered
    readonly property bool _canScrollLeft: row._canScrollLeft
    readonly property bool _canScrollRight: row._canScrollRight

    signal resume(var entry)
    signal remove(var entry)

    visible: count > 0
    height: visible ? implicitHeight : 0
    bottomPadding: 12

    Row {
        objectName: "shelfHeader"
        x: shelf.layout.sideMargin
        topPadding: shelf.layout.headerMargin
        bottomPadding: shelf.layout.headerMargin
        spacing: 8

        StrokeIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "circle-play"
            size: shelf.layout.iconSize
            color: AppleTvTheme.lightBlue
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            text: "Continuar viendo"
            color: "white"
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: shelf.layout.titleSize
            font.weight: Font.Bold
            font.letterSpacing: -0.4
        }
    }

    ShelfRow {
        id: row
        width: shelf.width
        cardWidth: shelf.layout.cardWidth
        cardHeight: shelf.layout.cardHeight
        sideMargin: shelf.layout.sideMargin
        spacing: shelf.layout.spacing
        stepCells: 2
        model: shelf.items
        keyOf: entry => entry ? entry.rawUrl : entry
        delegate: Item {
            id: cell
            required property var modelData

            width: shelf.layout.cardWidth
            height: row.height

            ContinueWatchingCard {
                objectName: "continueWatchingCard"
                tabStop: cell.ListView.isCurrentItem
                focus: cell.ListView.isCurrentItem
                y: 8
                width: shelf.layout.cardWidth
                height: shelf.layout.cardHeight
                entry: modelData
                remainingText: ContinueWatchingRules.remainingText(modelData)
                onOpen: shelf.resume(modelData)
                onRemove: shelf.remove(modelData)
            }
        }
    }
}
