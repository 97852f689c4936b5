import QtQuick
import Kavex

// One page of the hero billboard: the title's wide picture under two shades, and at the
// bottom-left its badges, title, details line, synopsis and the two buttons. Only the page in
// sight has Tab stops; Left and Right move between its buttons and, past them, ask for the
// page before or after (`stepRequested`).
FocusScope {
    id: page

    // A MediaItem.
    property var item
    property bool compact: false
    property bool showSynopsis: true
    // The page in sight, whose buttons the keyboard reaches.
    property bool isCurrent: true
    // A page out of sight fetches its picture only once this is false.
    property bool pictureWaits: false
    // The page in sight or one a slide brings in or takes away next: only these keep the
    // texture that makes a slide's frames cheap.
    property bool nearSight: true

    readonly property string pictureUrl: item ? item.bannerUrl || item.imageUrl || "" : ""
    readonly property string typeText: item ? HeroBillboardRules.typeBadgeText(item.type) : ""
    readonly property string ratingText: item ? item.rating || "" : ""
    readonly property string countText: item ? HeroBillboardRules.countBadgeText(
                                                   item.type, item.seasonsTotal, item.episodesTotal) : ""
    readonly property string detailsText: item ? HeroBillboardRules.detailsLine(
                                                     item.year || "", item.genres || [], compact) : ""
    readonly property string synopsisText: item ? item.synopsis || "" : ""
    readonly property real sideInset: compact ? 20 : 40
    readonly property real bottomInset: compact ? 24 : 44

    signal play(var item)
    signal info(var item)
    signal stepRequested(int step)

    // Gives the keyboard to the page's first button.
    function focusFirstButton() {
        playButton.forceActiveFocus(Qt.TabFocusReason)
    }

    clip: true

    HiddenForAWhile {
        id: covered
        target: page
    }

    // The picture under its shades: what the frosted parts of the text block blur.
    //
    // It changes only when a picture arrives, while the billboard slides every few seconds, so
    // it is drawn once into a texture on an opaque ground and each frame of a slide copies that
    // texture without blending, instead of blending two full-size shades over the picture.
    Item {
        id: backdrop
        objectName: "backdrop"
        anchors.fill: parent
        // Its texture goes while the page stays covered, and while it is away from the page in
        // sight: a texture the size of the billboard, with its depth buffer, is about 5 MB at
        // 1280 wide. Made again as the page comes near, it costs one offscreen pass per advance.
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software && width > 0 && height > 0
                       && !covered.elapsed && page.nearSight
        layer.effect: ShaderEffect {
            blending: false
        }

        Rectangle {
            anchors.fill: parent
            color: AppleTvTheme.page
        }

        Loader {
            id: picture
            objectName: "picture"
            anchors.fill: parent
            sourceComponent: page.pictureUrl.length > 0 ? networkPicture : emptyPicture
        }

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 0.4; color: "#55000000" }
                GradientStop { position: 0.72; color: "#CC000000" }
                GradientStop { position: 1; color: "black" }
            }
        }

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#F2000000" }
                GradientStop { position: 0.45; color: "#80000000" }
                GradientStop { position: 0.88; color: "transparent" }
            }
        }
    }

    Column {
        id: textBlock
        anchors {
            left: parent.left
            bottom: parent.bottom
            leftMargin: page.sideInset
            bottomMargin: page.bottomInset
        }
        width: Math.min(page.compact ? 540 : 640, page.width - 2 * page.sideInset)

        Row {
            objectName: "badges"
            spacing: 6

            Rectangle {
                objectName: "typeBadge"
                anchors.verticalCenter: parent.verticalCenter
                width: typeLabel.implicitWidth + 16
                height: typeLabel.implicitHeight + 8
                radius: 6
                color: AppleTvTheme.accent
                PlainText {
                    id: typeLabel
                    anchors.centerIn: parent
                    text: page.typeText
                    color: "white"
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 10
                    font.weight: Font.Bold
                    font.letterSpacing: 0.6
                }
            }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                visible: page.ratingText.length > 0
                spacing: 4
                StrokeIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "star"
                    size: 14
                    color: "#FFD60A"
                }
                PlainText {
                    objectName: "rating"
                    anchors.verticalCenter: parent.verticalCenter
                    text: page.ratingText
                    color: "white"
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 12
                    font.bold: true
                }
            }
            FrostedBadge {
                objectName: "countBadge"
                anchors.verticalCenter: parent.verticalCenter
                blurSource: backdrop
                text: page.countText
                tint: Qt.rgba(1, 1, 1, 0.1)
                borderColor: Qt.rgba(1, 1, 1, 0.2)
                radius: 5
                fontSize: 9.5
                fontWeight: Font.Bold
                letterSpacing: 0.5
                paddingH: 7
                paddingV: 3
            }
        }

        Item { width: 1; height: page.compact ? 8 : 12 }

        PlainText {
            objectName: "title"
            width: parent.width
            text: page.item ? page.item.title : ""
            color: "white"
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: page.compact ? 26 : 38
            font.weight: Font.Black
            font.letterSpacing: -0.6
            lineHeight: 1.15
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }

        Item { width: 1; height: 6; visible: details.visible }

        PlainText {
            id: details
            objectName: "details"
            width: parent.width
            visible: text.length > 0
            text: page.detailsText
            color: AppleTvTheme.secondaryText
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 12
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        Item { width: 1; height: page.compact ? 6 : 10; visible: synopsis.visible }

        PlainText {
            id: synopsis
            objectName: "synopsis"
            width: parent.width
            visible: page.showSynopsis && text.length > 0
            text: page.synopsisText
            color: AppleTvTheme.secondaryText
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: page.compact ? 12 : 13
            lineHeight: 1.4
            wrapMode: Text.Wrap
            maximumLineCount: page.compact ? 1 : 2
            elide: Text.ElideRight
        }

        Item { width: 1; height: page.compact ? 14 : 20 }

        Item {
            objectName: "buttons"
            // The second button moves to a line of its own when the two do not fit side by side.
            readonly property bool wraps: playButton.width + 12 + infoButton.width > width
            width: parent.width
            height: wraps ? playButton.height + 8 + infoButton.height
                          : Math.max(playButton.height, infoButton.height)

            BillboardButton {
                id: playButton
                objectName: "playButton"
                text: "Reproducir"
                iconName: "play"
                iconSize: page.compact ? 20 : 24
                fontSize: page.compact ? 13 : 14
                solid: true
                tabStop: page.isCurrent
                onClicked: page.play(page.item)
                Keys.onLeftPressed: page.stepRequested(-1)
                Keys.onRightPressed: infoButton.forceActiveFocus(Qt.TabFocusReason)
            }
            BillboardButton {
                id: infoButton
                objectName: "infoButton"
                x: parent.wraps ? 0 : playButton.width + 12
                y: parent.wraps ? playButton.height + 8 : 0
                text: "Más información"
                iconName: "info"
                iconSize: page.compact ? 18 : 20
                fontSize: page.compact ? 13 : 14
                solid: false
                blurSource: backdrop
                tabStop: page.isCurrent
                onClicked: page.info(page.item)
                Keys.onLeftPressed: playButton.forceActiveFocus(Qt.TabFocusReason)
                Keys.onRightPressed: page.stepRequested(1)
            }
        }
    }

    Component {
        id: networkPicture
        KavexNetworkImage {
            url: page.pictureWaits ? "" : page.pictureUrl
            cacheWidth: Math.ceil(page.width)
            cacheHeight: Math.ceil(page.height)
            alignment: Qt.AlignTop | Qt.AlignHCenter
        }
    }

    Component {
        id: emptyPicture
        Rectangle { color: AppleTvTheme.emptyPicture }
    }
}
