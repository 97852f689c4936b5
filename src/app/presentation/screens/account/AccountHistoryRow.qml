import QtQuick
import Kavex

// One entry of "Historial": its picture with the progress along the bottom, its title (and
// episode), how far and how long ago, and the resume and remove buttons.
Item {
    id: row
    objectName: "historyRow"

    // A WatchHistoryItem.
    required property var entry
    // The grey line: percent watched and how long ago.
    property string detail

    signal resumeClicked()
    signal removeClicked()

    readonly property string pictureUrl: entry.bannerUrl.length > 0 ? entry.bannerUrl : entry.imageUrl
    readonly property real progress: Math.max(0, Math.min(1, entry.progress))

    implicitHeight: 52 + 2 * 12

    FrostedGlass {
        anchors.fill: parent
        radius: 16
        tint: Qt.rgba(1, 1, 1, hover.hovered ? 0.08 : 0.05)
        borderColor: Qt.rgba(1, 1, 1, 0.1)
    }
    HoverHandler { id: hover }

    RoundedClip {
        id: thumb
        objectName: "historyThumbnail"
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 80
        height: 52
        radius: 8

        // Also what shows while the picture loads and when it cannot be had.
        Rectangle {
            anchors.fill: parent
            color: AppleTvTheme.card
            StrokeIcon {
                anchors.centerIn: parent
                name: "film"
                size: 22
                color: Qt.rgba(1, 1, 1, 0.3)
            }
        }
        KavexNetworkImage {
            anchors.fill: parent
            visible: row.pictureUrl.length > 0
            url: row.pictureUrl
            fit: PictureItem.Cover
            alignment: Qt.AlignCenter
            cacheWidth: thumb.width
            cacheHeight: thumb.height
            fadeDuration: 250
            placeholder: Item {}
            errorView: Item {}
        }
        Rectangle {
            objectName: "historyProgressTrack"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 3.5
            color: Qt.rgba(0, 0, 0, 0.6)
            Rectangle {
                objectName: "historyProgressFill"
                width: parent.width * row.progress
                height: parent.height
                color: AppleTvTheme.accent
            }
        }
    }

    Column {
        anchors { left: thumb.right; leftMargin: 14; right: buttons.left; rightMargin: 10 }
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        PlainText {
            objectName: "historyTitle"
            width: parent.width
            text: row.entry.title
            color: "white"
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 15
            font.weight: Font.Bold
        }
        PlainText {
            objectName: "historyEpisode"
            visible: text.length > 0
            width: parent.width
            text: row.entry.episodeTitle
            color: AppleTvTheme.lightBlue
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 13
        }
        PlainText {
            objectName: "historyDetail"
            width: parent.width
            text: row.detail
            color: AppleTvTheme.secondaryText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 12
        }
    }

    Row {
        id: buttons
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 6

        AccountIconButton {
            objectName: "historyResumeButton"
            diameter: 38
            iconSize: 22
            iconName: "play-circle"
            toolTip: "Reanudar reproducción"
            onClicked: row.resumeClicked()
        }
        AccountIconButton {
            objectName: "historyRemoveButton"
            diameter: 38
            iconSize: 18
            iconName: "x"
            iconColor: AppleTvTheme.secondaryText
            toolTip: "Quitar del historial"
            onClicked: row.removeClicked()
        }
    }
}
