import QtQuick
import Kavex

// One playable row: thumbnail with a play circle, duration and label, and a chevron. Below 460
// pixels of its own width it takes the compact sizes. Tapping it, or Enter/Space with the focus
// on it, emits `activated`.
FocusScope {
    id: row

    required property var episode
    property Item blurSource: null

    signal activated()

    property bool compact: false // the page sets it from the row's width
    readonly property real thumbWidth: compact ? 90 : 130
    readonly property real thumbHeight: compact ? 56 : 76
    readonly property real padding: compact ? 10 : 14
    readonly property string label: episode.caption.length > 0 ? episode.caption : episode.title

    implicitHeight: Math.max(thumbHeight, texts.implicitHeight) + 2 * padding
    activeFocusOnTab: true
    scale: mouse.pressed ? 0.985 : 1
    Behavior on scale { NumberAnimation { duration: 80 } }

    Accessible.role: Accessible.Button
    Accessible.name: label
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            row.activated()
        }
    }

    FrostedGlass {
        anchors.fill: parent
        blurSource: row.blurSource
        radius: 14
        tint: Qt.rgba(1, 1, 1, mouse.containsMouse ? 0.09 : 0.05)
        borderColor: Qt.rgba(1, 1, 1, 0.1)
        borderWidth: 0.8
    }

    RoundedClip {
        id: thumb
        x: row.padding
        anchors.verticalCenter: parent.verticalCenter
        width: row.thumbWidth
        height: row.thumbHeight
        radius: 9

        Rectangle {
            anchors.fill: parent
            color: AppleTvTheme.emptyPicture
        }
        StrokeIcon {
            anchors.centerIn: parent
            visible: row.episode.thumbnail.length === 0
            name: "film"
            size: 24
            color: AppleTvTheme.secondaryText
        }
        KavexNetworkImage {
            anchors.fill: parent
            visible: row.episode.thumbnail.length > 0
            url: visible ? row.episode.thumbnail : ""
            cacheWidth: Math.ceil(row.thumbWidth)
            cacheHeight: Math.ceil(row.thumbHeight)
            fadeDuration: 250
        }
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.25)
        }
        GlassPlayCircle {
            anchors.centerIn: parent
            diameter: row.compact ? 32 : 40
            iconSize: row.compact ? 14 : 17
        }
    }

    Column {
        id: texts
        anchors { left: thumb.right; leftMargin: row.compact ? 10 : 16 }
        anchors { right: chevron.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
        spacing: 4

        PlainText {
            visible: row.episode.duration.length > 0
            text: row.episode.duration
            color: AppleTvTheme.accent
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
        PlainText {
            objectName: "episodeLabel"
            width: parent.width
            text: row.label
            color: "white"
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: row.compact ? 14 : 15
            font.weight: Font.DemiBold
        }
    }

    StrokeIcon {
        id: chevron
        anchors { right: parent.right; rightMargin: row.padding; verticalCenter: parent.verticalCenter }
        name: "chevron-right"
        size: 18
        color: AppleTvTheme.secondaryText
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            row.forceActiveFocus()
            row.activated()
        }
    }

    FocusRing {
        radius: 14
    }
}
