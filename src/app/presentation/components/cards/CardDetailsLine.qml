import QtQuick
import Kavex

// One line under a card's title: the season label (light blue), the year (grey) and a gold
// star with the rating, each only when there is one. A line wider than its box is scaled down
// to fit rather than cut.
Item {
    id: line

    property string seasonLabel
    property string year
    property string rating
    property real fontSize: 11
    property real starSize: 13

    readonly property real fitScale: row.implicitWidth > 0 ? Math.min(1, width / row.implicitWidth) : 1
    readonly property bool isEmpty: seasonLabel.length === 0 && year.length === 0 && rating.length === 0

    implicitHeight: isEmpty ? 0 : row.implicitHeight * fitScale
    visible: !isEmpty

    component Part: PlainText {
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        font.family: AppleTvTheme.fontFamily
        font.pixelSize: Math.max(1, Math.round(line.fontSize))
        visible: text.length > 0
    }

    Row {
        id: row
        objectName: "detailsRow"
        spacing: 3
        scale: line.fitScale
        transformOrigin: Item.TopLeft

        Part {
            objectName: "seasonLabel"
            text: line.seasonLabel
            color: AppleTvTheme.lightBlue
            font.weight: Font.DemiBold
        }
        Part {
            objectName: "year"
            text: line.year
            color: AppleTvTheme.secondaryText
            font.weight: Font.Medium
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            visible: line.rating.length > 0
            StrokeIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "star"
                size: line.starSize
                color: "#FFD60A"
            }
            Part {
                objectName: "rating"
                text: line.rating
                color: "white"
                font.weight: Font.Bold
            }
        }
    }
}
