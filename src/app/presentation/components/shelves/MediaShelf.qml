import QtQuick
import QtQuick.Window
import Kavex

// A titled horizontal row of poster cards on the home screen, optionally with a "Ver todo"
// link, or the top-10 row with rank numbers. Sizes follow the window width. An empty list
// draws nothing at all. The link and the row are one Tab stop each; the arrows move along the
// row.
//
//     MediaShelf { title: "Películas"; items: movies; seeAllVisible: true
//                  onSeeAll: openCatalog("movie"); onItemTap: item => openDetail(item) }
Column {
    id: shelf

    property string title
    property var items: []
    property bool isTop10: false
    // Whether the header offers "Ver todo" (emits `seeAll`).
    property bool seeAllVisible: false
    property real windowWidth: Window.width

    readonly property var layout: ShelfLayout.mediaShelf(windowWidth)
    readonly property real cardWidth: layout.cardWidth
    readonly property real cardHeight: layout.cardHeight
    readonly property var rankMetrics: PosterCardRules.top10Metrics(cardWidth)
    readonly property real cellWidth: isTop10 ? cardWidth + rankMetrics.extraWidth : cardWidth
    readonly property int count: items ? items.length : 0
    readonly property alias row: row
    readonly property bool _isHovered: row._isHovered
    readonly property bool _canScrollLeft: row._canScrollLeft
    readonly property bool _canScrollRight: row._canScrollRight

    signal seeAll()
    signal itemTap(var item)

    visible: count > 0
    height: visible ? implicitHeight : 0

    Item {
        objectName: "shelfHeader"
        width: shelf.width
        height: heading.implicitHeight + 2 * shelf.layout.headerMargin

        PlainText {
            id: heading
            objectName: "shelfTitle"
            anchors {
                left: parent.left
                right: seeAllLink.visible ? seeAllLink.left : parent.right
                leftMargin: shelf.layout.sideMargin
                rightMargin: 12
                verticalCenter: parent.verticalCenter
            }
            text: shelf.title
            color: "white"
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: shelf.layout.titleSize
            font.weight: Font.Bold
            font.letterSpacing: -0.3
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        Row {
            id: seeAllLink
            objectName: "seeAll"
            anchors {
                right: parent.right
                rightMargin: shelf.layout.sideMargin
                verticalCenter: parent.verticalCenter
            }
            visible: shelf.seeAllVisible
            spacing: 2
            opacity: seeAllMouse.containsMouse ? 0.75 : 1

            PlainText {
                anchors.verticalCenter: parent.verticalCenter
                text: "Ver todo"
                color: AppleTvTheme.secondaryText
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            StrokeIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron-right"
                size: 13
                color: AppleTvTheme.secondaryText
            }

        }

        // Beside the link rather than inside it: a Row places its children, and a child sized
        // from the Row would make it lay itself out again without end.
        MouseArea {
            id: seeAllMouse
            objectName: "seeAllButton"
            // Reach a little past the text so the small link is easy to hit.
            anchors {
                fill: seeAllLink
                margins: -6
            }
            visible: seeAllLink.visible
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            activeFocusOnTab: visible
            Accessible.role: Accessible.Link
            Accessible.name: "Ver todo"
            onClicked: shelf.seeAll()
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                    event.accepted = true
                    if (!event.isAutoRepeat)
                        shelf.seeAll()
                }
            }

            FocusRing {
                gap: 0
                radius: 8
            }
        }
    }

    ShelfRow {
        id: row
        width: shelf.width
        cardWidth: shelf.cardWidth
        cardHeight: shelf.cardHeight
        sideMargin: shelf.layout.sideMargin
        spacing: shelf.layout.spacing
        stepCells: 2.5
        model: shelf.items
        delegate: Item {
            id: cell
            required property var modelData
            required property int index

            width: shelf.cellWidth
            height: row.height

            AppleTvCard {
                objectName: "shelfCard"
                tabStop: cell.ListView.isCurrentItem
                focus: cell.ListView.isCurrentItem
                y: 8
                width: shelf.cellWidth
                height: shelf.cardHeight
                item: modelData
                rank: shelf.isTop10 ? index + 1 : 0
                posterWidth: shelf.cardWidth
                posterHeight: shelf.cardHeight
                onTap: item => shelf.itemTap(item)
            }
        }
    }
}
