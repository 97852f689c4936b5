import QtQuick
import Kavex

// Back button, title and subtitle, and the speed and tracks chips (compact below 600 points).
Item {
    id: bar

    required property PlayerScreenState screenState
    readonly property bool compact: width < 600

    implicitHeight: compact ? 52 : 60

    PlayerGlassButton {
        id: back
        objectName: "playerBackButton"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: bar.compact ? 38 : 44
        height: width
        iconName: "chevron-left"
        iconSize: bar.compact ? 20 : 24
        tooltip: "Volver"
        onClicked: bar.screenState.controls.requestClose()
    }

    Column {
        anchors.left: back.right
        anchors.leftMargin: 14
        anchors.right: chips.left
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        PlainText {
            objectName: "playerTitle"
            width: parent.width
            text: bar.screenState.session.title
            color: "white"
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: bar.compact ? 15 : 18
            font.weight: Font.Bold
        }
        PlainText {
            width: parent.width
            visible: bar.screenState.session.subtitle.length > 0
            text: bar.screenState.session.subtitle
            color: AppleTvTheme.secondaryText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: bar.compact ? 11 : 13
        }
    }

    Row {
        id: chips
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        PlayerChip {
            objectName: "speedChip"
            visible: !bar.compact
            iconName: "play-circle"
            text: bar.screenState.tracks.rateText
            highlighted: bar.screenState.tracks.playbackRate !== 1.0
            onClicked: bar.screenState.tracks._showSpeedSelector()
        }
        PlayerChip {
            objectName: "tracksChip"
            iconName: "languages"
            text: bar.compact ? bar.screenState.tracks.resolutionLabel : bar.screenState.tracks.badgeLabel
            highlighted: bar.screenState.tracks.tracksHighlighted
            onClicked: bar.screenState.tracks._showAudioSubtitleSelector()
        }
    }
}
