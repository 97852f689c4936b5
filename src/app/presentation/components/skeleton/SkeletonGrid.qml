import QtQuick
import QtQuick.Window
import Kavex

// Stand-in for a poster grid while it loads (search, catalog). Its columns follow its own
// width W; its side margins follow the window's width. These steps are its own: the real grids
// switch at other widths.
AppleTvShimmer {
    id: grid

    property int cellCount: 16
    property real windowWidth: Window.width > 0 ? Window.width : width

    readonly property real sideMargin: windowWidth < 600 ? 12 : windowWidth < 900 ? 18 : 24
    readonly property int columns: width < 600 ? 4 : width < 900 ? 6 : width < 1280 ? 7 : 8
    readonly property real rowGap: width < 600 ? 12 : width < 900 ? 16 : width < 1280 ? 20 : 24
    readonly property real columnGap: width < 600 ? 8 : width < 900 ? 12 : width < 1280 ? 14 : 16
    readonly property real cardRadius: width < 600 ? 10 : 14
    readonly property int rows: Math.ceil(cellCount / columns)
    // Each card asks for W / columns but gets the cell's space, which is smaller.
    readonly property real cellWidth: Math.max(0, Math.min(width / columns,
        (width - 2 * sideMargin - (columns - 1) * columnGap) / columns))
    readonly property real cellHeight: cellWidth * 1.5

    implicitWidth: 900
    implicitHeight: rows > 0 ? rows * cellHeight + (rows - 1) * rowGap : 0

    Grid {
        objectName: "skeletonGridCells"
        x: grid.sideMargin
        columns: grid.columns
        rowSpacing: grid.rowGap
        columnSpacing: grid.columnGap

        Repeater {
            model: grid.cellCount
            SkeletonCard {
                width: grid.cellWidth
                height: grid.cellHeight
                radius: grid.cardRadius
            }
        }
    }
}
