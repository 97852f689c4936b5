import QtQuick
import Kavex

// "Mi Lista" of the account page: the saved titles as a grid of posters that grows with the
// page instead of scrolling, each with a cross that takes it off the list.
Column {
    id: tab
    objectName: "watchlistTab"

    // MediaItem records.
    property var items: []

    signal openItem(var item)
    signal removeItem(var item)

    readonly property int columns: width >= 700 ? 5 : width >= 450 ? 4 : 3
    readonly property real cellWidth: Math.max(0, (width - (columns - 1) * 12) / columns)
    readonly property real cellHeight: cellWidth / 0.64

    spacing: 14

    AccountEmptyState {
        objectName: "watchlistEmpty"
        visible: tab.items.length === 0
        width: parent.width
        iconName: "bookmark"
        title: "Tu lista está vacía"
        message: "Agrega tus películas, series y animes favoritos con el botón \"+ Mi Lista\" para tenerlos siempre disponibles."
    }

    PlainText {
        objectName: "watchlistHeading"
        visible: tab.items.length > 0
        width: parent.width
        text: "Títulos guardados (" + tab.items.length + ")"
        color: "white"
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: AppleTvTheme.fontFamily
        font.pixelSize: 18
        font.weight: Font.Bold
    }

    Grid {
        objectName: "watchlistGrid"
        visible: tab.items.length > 0
        columns: tab.columns
        rowSpacing: 14
        columnSpacing: 12

        Repeater {
            model: tab.items

            Item {
                id: cell
                required property var modelData
                required property int index

                objectName: "watchlistCell" + index
                width: tab.cellWidth
                height: tab.cellHeight

                AppleTvCard {
                    objectName: "watchlistCard"
                    anchors.fill: parent
                    item: cell.modelData
                    onTap: tapped => tab.openItem(tapped)
                }
                AccountIconButton {
                    objectName: "watchlistRemoveButton"
                    anchors { top: parent.top; right: parent.right; margins: 6 }
                    diameter: 28
                    iconSize: 15
                    fill: Qt.rgba(0, 0, 0, 0.7)
                    hoverFill: Qt.rgba(0.2, 0.2, 0.22, 0.9)
                    iconName: "x"
                    accessibleName: "Quitar de Mi Lista"
                    onClicked: tab.removeItem(cell.modelData)
                }
            }
        }
    }
}
