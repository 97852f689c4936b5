import QtQuick
import Kavex

// The results as poster cards. Columns and gaps follow the grid's own width; each cell keeps a
// width-to-height ratio of 0.63, and 24 pixels stay free below the last row. Only the grid
// scrolls. Its current poster is the Tab stop and the arrows move between posters; Up from the
// first row asks for what is above (`leaveUp`).
Item {
    id: area

    property alias model: grid.model
    // {columns, rowGap, columnGap} for `gridWidth`, from the screen state.
    property var metrics: ({ columns: 4, rowGap: 12, columnGap: 8 })
    // Room around the cards for a hovered card's lift and the focus ring, which the clip would
    // otherwise cut.
    property real bleed: 14
    readonly property real gridWidth: width - 2 * bleed
    readonly property int columns: metrics.columns
    readonly property real cardWidth: Math.max(1, (gridWidth - (columns - 1) * metrics.columnGap) / columns)
    readonly property real cardHeight: cardWidth / 0.63
    readonly property alias view: grid

    signal itemChosen(var item)
    signal leaveUp()

    function takeFocus() { grid.forceActiveFocus() }

    clip: true

    GridView {
        id: grid
        objectName: "searchResultsView"
        // Each cell carries the gap on its right and below it, so the view reaches one gap
        // past the area's right edge, where nothing is drawn.
        x: area.bleed
        width: area.gridWidth + area.metrics.columnGap
        height: area.height
        topMargin: area.bleed
        cellWidth: area.cardWidth + area.metrics.columnGap
        cellHeight: area.cardHeight + area.metrics.rowGap
        bottomMargin: 24 - area.metrics.rowGap
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: true
        cacheBuffer: Math.ceil(area.cardHeight * 2)
        // Only what the grid's own navigation leaves: Up from the first row.
        Keys.priority: Keys.AfterItem
        Keys.onUpPressed: area.leaveUp()
        // A model filled after it was set leaves no current poster, and so no Tab stop.
        onCountChanged: if (currentIndex < 0 && count > 0) currentIndex = 0

        delegate: Item {
            id: cell
            width: grid.cellWidth
            height: grid.cellHeight

            AppleTvCard {
                objectName: "searchResultCard"
                width: area.cardWidth
                height: area.cardHeight
                item: modelData
                tabStop: cell.GridView.isCurrentItem
                focus: cell.GridView.isCurrentItem
                onTap: item => area.itemChosen(item)
            }
        }
    }
}
