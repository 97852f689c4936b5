import QtQuick
import Kavex

// The collapsing header of the title page. `expandedHeight` is its resting height; `scrollY` is
// how far the page has scrolled (negative while pulled down past the top). It shrinks to the
// 56-pixel bar as the page scrolls and zooms the artwork while the page is pulled.
Item {
    id: header

    property string artworkUrl
    property string title
    property real expandedHeight: 385
    property real scrollY: 0
    property Item blurSource: null

    signal backClicked()

    readonly property real barHeight: 56
    readonly property real collapse: Math.max(0, Math.min(1, scrollY / (expandedHeight - barHeight)))

    height: Math.max(barHeight, expandedHeight - scrollY)
    clip: true

    Item {
        id: artwork
        objectName: "detailArtwork"
        width: header.width
        // Scrolling up moves the picture with the page, so its black foot meets the content;
        // pulling down stretches it from the top.
        height: header.expandedHeight
        y: header.scrollY > 0 ? -header.scrollY : 0
        transformOrigin: Item.Top
        scale: header.scrollY < 0 ? 1 + (-header.scrollY) / header.expandedHeight : 1

        Rectangle {
            anchors.fill: parent
            color: AppleTvTheme.emptyPicture
        }
        KavexNetworkImage {
            anchors.fill: parent
            visible: header.artworkUrl.length > 0
            url: visible ? header.artworkUrl : ""
            alignment: Qt.AlignTop | Qt.AlignHCenter
            cacheWidth: Math.ceil(width)
            cacheHeight: Math.ceil(height)
            fadeDuration: 250
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: Qt.rgba(0, 0, 0, 0.4) }
                GradientStop { position: 0.3; color: "transparent" }
                GradientStop { position: 0.7; color: Qt.rgba(0, 0, 0, 0.6) }
                GradientStop { position: 1.0; color: "black" }
            }
        }
    }

    // The pinned bar darkens in as the header collapses and shows the title.
    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: header.collapse * header.collapse * 0.92
    }
    PlainText {
        objectName: "detailBarTitle"
        anchors { left: parent.left; leftMargin: 72; right: parent.right; rightMargin: 24 }
        y: (header.barHeight - height) / 2
        opacity: Math.max(0, (header.collapse - 0.75) * 4)
        visible: opacity > 0
        text: header.title
        elide: Text.ElideRight
        color: "white"
        font.family: AppleTvTheme.fontFamily
        font.pixelSize: 17
        font.weight: Font.Bold
    }

    RoundGlassButton {
        objectName: "detailBackButton"
        x: 16
        y: (header.barHeight - height) / 2
        diameter: 40
        iconName: "chevron-left"
        accessibleName: "Atrás"
        blurSource: header.blurSource
        onClicked: header.backClicked()
    }
}
