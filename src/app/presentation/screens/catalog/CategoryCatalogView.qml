import QtQuick
import QtQuick.Window
import Kavex

// The whole catalogue of one type (the home screen's movies, series and anime tabs): heading,
// genre chips and a grid of posters that fetches 24 more as the user nears its end. The grid
// and its header scroll as one page. A new `type` starts over at the top with "Todos".
// Keyboard: the genre chips and the grid are one Tab stop each (their current entry); the arrows
// move inside them, Down from the chips enters the grid, Up from its first row goes back to the
// chips and Up from the chips asks for what is above the view (`leaveUp`).
//
//     CategoryCatalogView { type: "movie"; title: "Películas"; onItemTap: item => open(item) }
FocusScope {
    id: view
    objectName: "categoryCatalogView"

    property string type
    property string title
    property real windowWidth: Window.width > 0 ? Window.width : width

    readonly property alias catalogState: catalogState
    readonly property alias grid: grid
    readonly property int itemCount: catalogState.itemCount
    readonly property int loadedPage: catalogState.currentPage
    readonly property var pageMetrics: catalogState.pageMetrics(windowWidth)
    readonly property real availableWidth: Math.max(0, width - 2 * pageMetrics.side)
    readonly property var gridMetrics: PosterGridLayout.metrics(availableWidth)
    readonly property real cardWidth: Math.max(1, (availableWidth - (gridMetrics.columns - 1) * gridMetrics.columnGap)
                                                  / gridMetrics.columns)
    readonly property real cardHeight: cardWidth / 0.63

    signal itemTap(var item)
    signal leaveUp()

    // Gives the keyboard to the genre chips, or to the grid or the error view without them.
    function focusFirst() {
        const chips = grid.headerItem ? grid.headerItem.chips : null
        if (!view.unreachable && chips && chips.currentItem)
            chips.currentItem.chip.forceActiveFocus(Qt.TabFocusReason)
        else if (!view.unreachable && grid.currentItem)
            view.focusGrid()
        else
            view.forceActiveFocus(Qt.TabFocusReason)
    }

    // Gives the keyboard to the grid's current poster.
    function focusGrid() {
        if (grid.currentItem)
            grid.currentItem.card.forceActiveFocus(Qt.TabFocusReason)
    }

    CatalogViewState {
        id: catalogState
        type: view.type
        title: view.title
        onTypeChanged: grid.positionViewAtBeginning()
    }
    Component.onCompleted: catalogState.start()

    // The first page found the service out of reach: the error state instead of the grid,
    // until the page loads again (by "Reintentar" or by itself when the service answers).
    readonly property bool unreachable: catalogState.errorMessage.length > 0

    ServiceErrorView {
        objectName: "catalogErrorView"
        anchors.fill: parent
        visible: view.unreachable
        focus: view.unreachable
        message: catalogState.errorMessage
        onRetry: catalogState.reload()
    }

    GridView {
        id: grid
        objectName: "catalogGrid"
        visible: !view.unreachable
        x: view.pageMetrics.side
        width: view.availableWidth + view.gridMetrics.columnGap
        height: view.height
        topMargin: view.pageMetrics.top
        bottomMargin: view.pageMetrics.bottom
        cellWidth: view.cardWidth + view.gridMetrics.columnGap
        cellHeight: view.cardHeight + view.gridMetrics.rowGap
        model: catalogState.items
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: true
        focus: !view.unreachable
        cacheBuffer: Math.ceil(view.cardHeight * 2)
        // Only what the grid's own navigation leaves: Up from the first row.
        Keys.priority: Keys.AfterItem
        Keys.onUpPressed: view.focusFirst()
        // A model filled after it was set leaves no current poster, and so no Tab stop.
        onCountChanged: if (currentIndex < 0 && count > 0) currentIndex = 0
        // Posters grow past their cells when hovered.
        clip: false

        // Distance scrolled from the top, and the end of the scroll range.
        readonly property real offset: contentY - originY + topMargin
        readonly property real maxOffset: Math.max(0, contentHeight + topMargin + bottomMargin - height)
        onOffsetChanged: catalogState.onScroll(offset, maxOffset)

        header: Column {
            readonly property alias chips: chips
            width: view.availableWidth
            spacing: 8
            bottomPadding: 22

            Rectangle {
                objectName: "catalogKidsBanner"
                visible: catalogState.isKids
                width: parent.width
                height: kidsText.implicitHeight + 20
                radius: 12
                color: Qt.rgba(0.392, 0.824, 1, 0.14)
                border.width: 1
                border.color: Qt.rgba(0.392, 0.824, 1, 0.5)
                Row {
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 14 }
                    spacing: 10
                    StrokeIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "sparkles"
                        size: 18
                        color: AppleTvTheme.lightBlue
                    }
                    PlainText {
                        id: kidsText
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 28
                        text: "Modo Niños: Mostrando únicamente contenido animado e infantil"
                        color: AppleTvTheme.lightBlue
                        wrapMode: Text.Wrap
                        font.family: AppleTvTheme.fontFamily
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                    }
                }
            }
            PlainText {
                objectName: "catalogHeading"
                width: parent.width
                text: catalogState.heading
                color: "white"
                elide: Text.ElideRight
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: view.pageMetrics.headingSize
                font.weight: Font.Bold
                font.letterSpacing: -0.5
            }
            PlainText {
                objectName: "catalogSubheading"
                width: parent.width
                text: catalogState.subheading
                color: AppleTvTheme.secondaryText
                wrapMode: Text.Wrap
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 14
            }
            Item { width: 1; height: 6 }
            Item {
                objectName: "catalogGenreChips"
                width: parent.width
                height: 40

                ListView {
                    id: chips
                    objectName: "catalogGenreChipList"
                    // Reaches past its place on every side, so that the clip leaves room for the
                    // focus ring of the chips at its ends; the chips stay where they were.
                    x: -8
                    y: -6
                    width: parent.width + 16
                    height: parent.height + 12
                    leftMargin: 8
                    rightMargin: 8
                    orientation: ListView.Horizontal
                    spacing: 10
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: catalogState.genres
                    keyNavigationEnabled: true
                    // What the chips' own navigation leaves: Up, Down, and the arrows at the ends,
                    // which must not reach the grid around them.
                    Keys.priority: Keys.AfterItem
                    Keys.onUpPressed: view.leaveUp()
                    Keys.onDownPressed: view.focusGrid()
                    Keys.onLeftPressed: {}
                    Keys.onRightPressed: {}
                    delegate: Item {
                        id: chipCell
                        required property string modelData
                        required property int index
                        readonly property alias chip: chip
                        width: chip.width
                        height: chips.height

                        CatalogGenreChip {
                            id: chip
                            y: 6
                            label: chipCell.modelData
                            selected: chipCell.modelData === catalogState.selectedGenre
                            tabStop: chipCell.ListView.isCurrentItem
                            focus: chipCell.ListView.isCurrentItem
                            onChosen: {
                                chips.currentIndex = chipCell.index
                                catalogState.onGenreSelected(chipCell.modelData)
                            }
                        }
                    }
                }
            }
        }

        delegate: Item {
            id: cell
            required property var item
            required property int index
            readonly property alias card: card
            width: grid.cellWidth
            height: grid.cellHeight

            AppleTvCard {
                id: card
                objectName: "catalogCard"
                width: view.cardWidth
                height: view.cardHeight
                posterWidth: view.cardWidth
                posterHeight: view.cardHeight
                item: cell.item
                tabStop: cell.GridView.isCurrentItem
                focus: cell.GridView.isCurrentItem
                onTap: item => view.itemTap(item)
            }
        }

        footer: Column {
            width: view.availableWidth
            spacing: 20
            topPadding: catalogState.itemCount > 0 ? 4 : 0

            Item {
                objectName: "catalogFirstPageSkeleton"
                visible: catalogState.isLoading
                width: parent.width
                height: visible ? firstSkeleton.implicitHeight : 0
                SkeletonGrid {
                    id: firstSkeleton
                    x: -view.pageMetrics.side
                    width: view.width
                    windowWidth: view.windowWidth
                    cellCount: 16
                }
            }

            Column {
                objectName: "catalogEmpty"
                visible: !catalogState.isLoading && catalogState.itemCount === 0
                width: parent.width
                topPadding: 60
                spacing: 14
                StrokeIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "film"
                    size: 48
                    color: AppleTvTheme.secondaryText
                }
                PlainText {
                    objectName: "catalogEmptyText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: catalogState.emptyText
                    color: AppleTvTheme.secondaryText
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 15
                }
            }

            Item {
                objectName: "catalogMoreSkeleton"
                visible: catalogState.isLoadingMore && catalogState.itemCount > 0
                width: parent.width
                height: visible ? moreSkeleton.implicitHeight : 0
                SkeletonGrid {
                    id: moreSkeleton
                    x: -view.pageMetrics.side
                    width: view.width
                    windowWidth: view.windowWidth
                    cellCount: 8
                }
            }

            CatalogLoadMorePill {
                objectName: "catalogLoadMore"
                visible: !catalogState.isLoading && catalogState.itemCount > 0 && catalogState.hasMore
                anchors.horizontalCenter: parent.horizontalCenter
                loading: catalogState.isLoadingMore
                onLoadMore: catalogState.loadNextPage()
            }
        }
    }
}
