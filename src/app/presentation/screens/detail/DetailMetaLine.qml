import QtQuick
import Kavex

// The line above the title: the type badge, the year and the rating.
Row {
    id: line

    property string typeBadge
    property string year
    property string rating // "<n>/10", empty without one

    spacing: 12
    height: 24

    Rectangle {
        objectName: "detailTypeBadge"
        anchors.verticalCenter: parent.verticalCenter
        width: badgeText.implicitWidth + 14
        height: 22
        radius: 6
        color: AppleTvTheme.accent
        PlainText {
            id: badgeText
            anchors.centerIn: parent
            text: line.typeBadge
            color: "white"
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 11
            font.weight: Font.ExtraBold
            font.letterSpacing: 1
        }
    }
    PlainText {
        objectName: "detailYear"
        visible: line.year.length > 0
        anchors.verticalCenter: parent.verticalCenter
        text: line.year
        color: AppleTvTheme.secondaryText
        font.family: AppleTvTheme.fontFamily
        font.pixelSize: 15
        font.weight: Font.DemiBold
    }
    Row {
        visible: line.rating.length > 0
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5
        StrokeIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "star"
            size: 15
            color: "#FFCC00"
        }
        PlainText {
            objectName: "detailRating"
            anchors.verticalCenter: parent.verticalCenter
            text: line.rating
            color: "white"
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
    }
}
