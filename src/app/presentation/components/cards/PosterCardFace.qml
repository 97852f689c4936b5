import QtQuick
import Kavex

// What a poster card draws for its title, bottom to top: shadow and frame, the poster, a gloss
// along the top, a shade towards the bottom, the type and season badges, the play circle while
// hovered, and the title with its details line. All measures follow the size class of the
// face's width.
Item {
    id: face

    property var item
    property bool hovered: false

    readonly property int sizeClass: PosterCardRules.sizeClass(width)
    readonly property var m: PosterCardRules.metrics(sizeClass)
    readonly property string imageUrl: item ? item.imageUrl || "" : ""
    // The long " TEMPORADAS" form only when it fits beside the type badge; a large card in a
    // narrow window would otherwise draw one badge over the other.
    readonly property string longSeasonBadgeText: item ? PosterCardRules.seasonBadgeText(
                                                             item.type, item.seasonsTotal, sizeClass) : ""
    readonly property bool longSeasonBadgeFits: 2 * m.badgeInset + typeBadge.width + 4
                                                + longSeasonMetrics.advanceWidth
                                                + 2 * m.badgePaddingH <= width
    readonly property string seasonBadgeText: longSeasonBadgeFits || !item
                                              ? longSeasonBadgeText
                                              : PosterCardRules.seasonBadgeText(
                                                    item.type, item.seasonsTotal, PosterCardRules.Medium)

    TextMetrics {
        id: longSeasonMetrics
        text: face.longSeasonBadgeText
        font.family: AppleTvTheme.fontFamily
        font.pixelSize: Math.round(face.m.badgeFontSize)
        font.weight: Font.ExtraBold
        font.letterSpacing: 0.4
    }
    readonly property string seasonLabel: item ? PosterCardRules.seasonLabel(
                                                     item.type, item.seasonsTotal, item.temporada || "",
                                                     sizeClass) : ""
    readonly property string yearText: item ? item.year || "" : ""
    readonly property string ratingText: item ? item.rating || "" : ""

    CardShadow {
        anchors.fill: parent
        hovered: face.hovered
        radius: face.m.radius
        restBlur: face.m.restShadowBlur
        hoverBlur: face.m.hoverShadowBlur
        hoverSpread: face.m.hoverShadowSpread
        glowBlur: face.m.glowBlur
        glowSpread: face.m.glowSpread
    }

    Rectangle {
        anchors.fill: parent
        radius: face.m.radius
        color: AppleTvTheme.card
        antialiasing: true
    }

    // The card's rounded face. Only the picture and the two shades reach its corners, and each
    // rounds its own, so no clipping layer is drawn around the face.
    Item {
        id: content
        anchors.fill: parent

        Loader {
            id: poster
            objectName: "poster"
            anchors.fill: parent
            sourceComponent: face.imageUrl.length > 0 ? networkPoster : emptyPoster
        }

        Rectangle {
            objectName: "gloss"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: face.m.glossHeight
            radius: face.m.clipRadius
            opacity: face.hovered ? 0.35 : 0.15
            gradient: Gradient {
                GradientStop { position: 0; color: "white" }
                GradientStop { position: 1; color: "transparent" }
            }
            Behavior on opacity { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
        }

        Rectangle {
            anchors.fill: parent
            radius: face.m.clipRadius
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 0.45; color: "transparent" }
                GradientStop { position: 0.75; color: "#99000000" }
                GradientStop { position: 1; color: "#FA000000" }
            }
        }

        FrostedBadge {
            id: typeBadge
            objectName: "typeBadge"
            x: face.m.badgeInset
            y: face.m.badgeInset
            blurSource: poster
            text: face.item ? face.item.type.toUpperCase() : ""
            tint: Qt.rgba(0, 0, 0, 0.55)
            borderColor: Qt.rgba(1, 1, 1, 0.22)
            radius: face.m.badgeRadius
            fontSize: face.m.badgeFontSize
            letterSpacing: face.m.typeBadgeLetterSpacing
            paddingH: face.m.badgePaddingH
            paddingV: face.m.badgePaddingV
        }

        Rectangle {
            id: seasonBadge
            objectName: "seasonBadge"
            anchors { top: parent.top; right: parent.right; margins: face.m.badgeInset }
            visible: face.seasonBadgeText.length > 0
            width: seasonText.implicitWidth + 2 * face.m.badgePaddingH
            height: seasonText.implicitHeight + 2 * face.m.badgePaddingV
            radius: face.m.badgeRadius
            color: Qt.rgba(0, 0.478, 1, 0.35)
            border.width: 0.8
            border.color: Qt.rgba(0.392, 0.824, 1, 0.5)
            antialiasing: true
            PlainText {
                id: seasonText
                anchors.centerIn: parent
                text: face.seasonBadgeText
                color: "white"
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: Math.round(face.m.badgeFontSize)
                font.weight: Font.ExtraBold
                font.letterSpacing: 0.4
            }
        }

        Loader {
            objectName: "playCircle"
            anchors.centerIn: parent
            active: face.hovered
            sourceComponent: GlassPlayCircle {
                blurSource: poster
                diameter: face.m.playDiameter
                iconSize: face.m.playIconSize
            }
        }

        Column {
            anchors {
                left: parent.left
                right: parent.right
                bottom: parent.bottom
                margins: face.m.textInset
            }
            spacing: face.m.lineGap

            PlainText {
                objectName: "title"
                width: parent.width
                text: face.item ? face.item.title : ""
                color: "white"
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: Math.round(face.m.titleFontSize)
                font.weight: Font.Bold
                font.letterSpacing: -0.3
                lineHeight: 1.15
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }

            CardDetailsLine {
                objectName: "detailsLine"
                width: parent.width
                seasonLabel: face.seasonLabel
                year: face.yearText
                rating: face.ratingText
                fontSize: face.m.metaFontSize
                starSize: face.m.starSize
            }
        }
    }

    Rectangle {
        objectName: "frame"
        anchors.fill: parent
        radius: face.m.radius
        color: "transparent"
        border.width: face.hovered ? 2 : 0.8
        border.color: face.hovered ? "white" : Qt.rgba(1, 1, 1, 0.16)
        antialiasing: true
        Behavior on border.width { NumberAnimation { duration: 220 } }
        Behavior on border.color { ColorAnimation { duration: 220 } }
    }

    Component {
        id: networkPoster
        KavexNetworkImage {
            objectName: "posterImage"
            url: face.imageUrl
            // The card's size in logical pixels; the picture is decoded for the screen's pixels.
            cacheWidth: Math.ceil(face.width)
            cacheHeight: Math.ceil(face.height)
            radius: face.m.clipRadius
            placeholder: Component { SkeletonCard { radius: 16 } }
        }
    }

    Component {
        id: emptyPoster
        Rectangle {
            radius: face.m.clipRadius
            color: AppleTvTheme.emptyPicture
            StrokeIcon {
                anchors.centerIn: parent
                name: "film"
                size: 36
                color: AppleTvTheme.secondaryText
            }
        }
    }
}
