import QtQuick
import Kavex

// The results as poster cards. Columns and gaps follow the grid's own width; each cell keeps a
// width-to-height ratio of 0.63, and 24 pixels stay free below the last row.
GridView {
    id: grid

    signal itemChosen(var item)

    readonly property var metrics: SearchScreenState.gridMetrics(width)
    readonly property int columns: metrics.columns
    readonly property real cardWidth: Math.max(1, (width - (columns - 1) * metrics.columnGap) / columns)
    readonly property real cardHeight: cardWidth / 0.63

    clip: true
    // Each cell carries the gap on its right and below it; the last column's gap hangs past
    // the edge, which the grid's width makes room for.
    rightMargin: -metrics.columnGap
    cellWidth: cardWidth + metrics.columnGap
    cellHeight: cardHeight + metrics.rowGap
    bottomMargin: 24 - metrics.rowGap
    boundsBehavior: Flickable.StopAtBounds
    keyNavigationEnabled: true
    activeFocusOnTab: true
    cacheBuffer: cardHeight * 2

    delegate: Item {
        width: grid.cellWidth
        height: grid.cellHeight

        AppleTvCard {
            width: grid.cardWidth
            height: grid.cardHeight
            item: modelData
            focus: GridView.isCurrentItem
            onTap: item => grid.itemChosen(item)
        }
    }
}
