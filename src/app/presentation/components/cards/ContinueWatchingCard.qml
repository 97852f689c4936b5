import QtQuick
import Kavex

// A wide 16:9 card of "Continuar viendo": the title's banner, its type, title and what is left
// or which episode, and a progress bar along the bottom. While hovered, or reached with the keys,
// it shows a play circle and a remove button; the remove button (or Delete on the focused card)
// emits `remove` and never opens the title.
Item {
    id: card

    // A WatchHistoryItem.
    property var entry
    property string remainingText

    readonly property var m: ContinueWatchingRules.cardMetrics(width)
    property bool tabStop: true
    readonly property bool _isHovered: pointer.containsMouse || (activeFocus && KeyboardFocus.active)
    readonly property bool _isPressed: pointer.pressed
    readonly property string pictureUrl: entry ? entry.bannerUrl || entry.imageUrl || "" : ""
    readonly property string subtitle: entry && entry.episodeTitle ? entry.episodeTitle : remainingText
    readonly property real progress: entry ? entry.progress : 0

    signal open()
    signal remove()

    implicitWidth: 250
    implicitHeight: width * 0.5625
    activeFocusOnTab: tabStop
    Accessible.role: Accessible.Button
    Accessible.name: entry ? entry.title || "" : ""

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Delete) {
            event.accepted = true
            if (!event.isAutoRepeat)
                card.remove()
            return
        }
        const opens = event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                   || event.key === Qt.Key_Select || event.key === Qt.Key_Space
        if (!opens)
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            card.open()
    }

    Item {
        id: body
        anchors.fill: parent
        scale: card._isPressed ? 0.94 : card._isHovered ? 1.05 : 1
        Behavior on scale {
            NumberAnimation { duration: card._isPressed ? 80 : 220; easing.type: Easing.OutCubic }
        }

        CardShadow {
            anchors.fill: parent
            hovered: card._isHovered
            radius: card.m.radius
            restColor: Qt.rgba(0, 0, 0, 0.5)
            restOffsetY: 6
            restBlur: card.m.restShadowBlur
            hoverOffsetY: 8
            hoverBlur: card.m.hoverShadowBlur
            hoverSpread: card.m.hoverShadowSpread
            glowColor: Qt.rgba(0.392, 0.824, 1, 0.25)
            glowBlur: card.m.glowBlur
            glowSpread: 0
        }

        Rectangle {
            anchors.fill: parent
            radius: card.m.radius
            color: AppleTvTheme.card
            antialiasing: true
        }

        // The card's rounded face. The picture and the two shades round their own corners, and
        // only the progress bar's strip along the bottom is clipped, so no layer is drawn around
        // the whole face.
        Item {
            anchors.fill: parent

            Loader {
                id: picture
                objectName: "picture"
                anchors.fill: parent
                sourceComponent: card.pictureUrl.length > 0 ? networkPicture : emptyPicture
            }

            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: card.m.glossHeight
                radius: card.m.clipRadius
                opacity: card._isHovered ? 0.35 : 0.12
                gradient: Gradient {
                    GradientStop { position: 0; color: "white" }
                    GradientStop { position: 1; color: "transparent" }
                }
                Behavior on opacity { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
            }

            Rectangle {
                anchors.fill: parent
                radius: card.m.clipRadius
                gradient: Gradient {
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 0.35; color: "transparent" }
                    GradientStop { position: 0.65; color: "#99000000" }
                    GradientStop { position: 1; color: "#F0000000" }
                }
            }

            FrostedBadge {
                objectName: "typeBadge"
                x: card.m.inset
                y: card.m.inset
                blurSource: picture
                text: card.entry ? card.entry.type.toUpperCase() : ""
                tint: Qt.rgba(0, 0, 0, 0.55)
                borderColor: Qt.rgba(1, 1, 1, 0.2)
                radius: card.m.badgeRadius
                fontSize: card.m.badgeFontSize
                letterSpacing: 0.6
                paddingH: card.m.inset - 1
                paddingV: card.m.inset / 3
            }

            Column {
                anchors {
                    left: parent.left
                    right: parent.right
                    bottom: parent.bottom
                    margins: card.m.textInset
                }
                spacing: 2

                PlainText {
                    objectName: "title"
                    width: parent.width
                    text: card.entry ? card.entry.title : ""
                    color: "white"
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: Math.round(card.m.titleFontSize)
                    font.weight: Font.Bold
                    font.letterSpacing: -0.2
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                PlainText {
                    objectName: "subtitle"
                    width: parent.width
                    text: card.subtitle
                    color: AppleTvTheme.lightBlue
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: Math.round(card.m.subtitleFontSize)
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }

            // The bottom strip of the face, as tall as two corners, so that its rounded clip
            // follows the card's own bottom corners.
            RoundedClip {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: Math.max(2 * card.m.clipRadius, card.m.barHeight)
                radius: card.m.clipRadius

                Rectangle {
                    objectName: "progressTrack"
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: card.m.barHeight
                    color: Qt.rgba(1, 1, 1, 0.22)

                    Rectangle {
                        objectName: "progressFill"
                        width: parent.width * Math.max(0, Math.min(1, card.progress))
                        height: parent.height
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: AppleTvTheme.accent }
                            GradientStop { position: 1; color: AppleTvTheme.lightBlue }
                        }
                    }
                }
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: card.m.radius
            color: "transparent"
            border.width: card._isHovered ? 2 : 0.8
            border.color: card._isHovered ? "white" : Qt.rgba(1, 1, 1, 0.16)
            antialiasing: true
            Behavior on border.width { NumberAnimation { duration: 220 } }
            Behavior on border.color { ColorAnimation { duration: 220 } }
        }

        FocusRing {
            target: card
            radius: card.m.radius
        }
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: card.open()

        // The buttons are children of the card's pointer area, so that moving onto them keeps
        // the card hovered; they follow the card's scale.
        Item {
            anchors.fill: parent
            scale: body.scale

            Loader {
                objectName: "playCircle"
                anchors.centerIn: parent
                active: card._isHovered
                sourceComponent: GlassPlayCircle {
                    blurSource: picture
                    diameter: card.m.playDiameter
                    iconSize: card.m.playIconSize
                }
            }

            Loader {
                objectName: "removeButton"
                anchors { top: parent.top; right: parent.right; margins: card.m.inset }
                active: card._isHovered
                sourceComponent: Rectangle {
                    width: 26
                    height: 26
                    radius: 13
                    color: Qt.rgba(0, 0, 0, removeMouse.containsMouse ? 0.8 : 0.6)
                    border.width: 0.8
                    border.color: Qt.rgba(1, 1, 1, 0.2)
                    antialiasing: true

                    StrokeIcon {
                        anchors.centerIn: parent
                        name: "x"
                        size: 14
                        color: "white"
                    }
                    MouseArea {
                        id: removeMouse
                        objectName: "removeArea"
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: card.remove()
                    }
                }
            }
        }
    }

    Component {
        id: networkPicture
        KavexNetworkImage {
            url: card.pictureUrl
            cacheWidth: Math.ceil(card.width)
            cacheHeight: Math.ceil(card.height)
            radius: card.m.clipRadius
        }
    }

    Component {
        id: emptyPicture
        Rectangle {
            radius: card.m.clipRadius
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
