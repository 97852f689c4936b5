import QtQuick
import Kavex

// The poster card used wherever titles are listed. With a `rank` it takes the top-10 form: the
// rank number stands at the cell's left and the poster, `posterWidth` wide, overlaps it from
// the right.
//
// Hovering the card, or reaching it with the keys, lifts it (scale 1.06, bright frame, glow)
// and the keyboard's focus ring surrounds it; pressing sinks it (0.94). A click, or Enter, Select
// or Space while focused, emits `tap` once per press. In a row or grid that moves the focus with
// the arrows the view is the Tab stop, not each card (`tabStop: false`).
//
//     AppleTvCard { item: title; width: 155; height: 232.5; onTap: item => open(item) }
Item {
    id: card

    property var item
    // 0: the standard form; otherwise the 1-based rank of the top-10 form.
    property int rank: 0
    // The poster's size when the card is not sized from outside (and always in the top-10
    // form, whose cell is wider than its poster).
    property real posterWidth: 160
    property real posterHeight: posterWidth * 1.5

    readonly property bool isTop10: rank > 0
    readonly property var rankMetrics: PosterCardRules.top10Metrics(posterWidth)
    // The title's id and type ("movie", "series", ...), for the end-to-end tests to tell cards
    // apart without knowing the catalogue.
    readonly property string mediaId: item ? item.id || "" : ""
    readonly property string mediaType: item ? item.type || "" : ""
    property bool tabStop: true
    readonly property bool _isHovered: pointer.containsMouse || (activeFocus && KeyboardFocus.active)
    readonly property bool _isPressed: pointer.pressed
    readonly property alias face: face

    signal tap(var item)

    implicitWidth: isTop10 ? posterWidth + rankMetrics.extraWidth : posterWidth
    implicitHeight: posterHeight
    activeFocusOnTab: tabStop
    Accessible.role: Accessible.Button
    Accessible.name: item ? item.title || "" : ""

    Keys.onPressed: event => {
        const opens = event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                   || event.key === Qt.Key_Select || event.key === Qt.Key_Space
        if (!opens)
            return
        event.accepted = true
        // A held key repeats its key-down; the title opens once per press.
        if (!event.isAutoRepeat)
            card.tap(card.item)
    }

    Loader {
        objectName: "rankNumber"
        active: card.isTop10
        anchors { left: parent.left; bottom: parent.bottom; bottomMargin: card.rankMetrics.bottomOffset }
        sourceComponent: CardRankNumber {
            value: card.rank
            fontSize: card.rankMetrics.fontSize
            letterSpacing: card.rankMetrics.letterSpacing
        }
    }

    PosterCardFace {
        id: face
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: card.isTop10 ? card.posterWidth : card.width
        item: card.item
        hovered: card._isHovered
        scale: card._isPressed ? 0.94 : card._isHovered ? 1.06 : 1
        Behavior on scale {
            NumberAnimation { duration: card._isPressed ? 80 : 220; easing.type: Easing.OutCubic }
        }

        FocusRing {
            target: card
            radius: face.m.radius
        }
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: card.tap(card.item)
    }
}
