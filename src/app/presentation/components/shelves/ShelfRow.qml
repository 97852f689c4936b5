import QtQuick
import Kavex

// The scrolling part of a home-screen shelf: a horizontal list with elastic ends, the mouse
// wheel turned into sideways scrolling, and two arrows that show while the pointer is over the
// row and there is more to see on their side (more than 10 pixels). An arrow press glides
// `stepCells` card widths over 350 ms; the wheel moves at once.
//
// Keyboard: the row is one Tab stop, its current card; Left and Right move between the cards
// (give the delegate's card `focus` and its Tab stop from `<cell>.ListView.isCurrentItem`).
// The current title stays current when the model is replaced by a list that still holds it.
Item {
    id: row

    property alias model: list.model
    property alias delegate: list.delegate
    property alias count: list.count
    property real cardWidth: 160
    property real cardHeight: 240
    property real sideMargin: 24
    property real spacing: 16
    property real stepCells: 2.5

    // Scroll offset from the start of the row, 0..maxOffset, whatever the list's margins.
    readonly property real offset: list.contentX - list.originX + list.leftMargin
    readonly property real maxOffset: Math.max(0, list.contentWidth + list.leftMargin
                                                  + list.rightMargin - list.width)
    readonly property bool _isHovered: hover.hovered
    readonly property bool _canScrollLeft: ShelfLayout.canScrollLeft(offset)
    readonly property bool _canScrollRight: ShelfLayout.canScrollRight(offset, maxOffset)
    readonly property alias list: list
    // The identity of one model entry, to find the current title again in a new model.
    property var keyOf: entry => entry && entry.id !== undefined ? entry.id : entry

    property var _currentKey
    property var _previousKey
    property int _previousIndex: 0
    property int _currentIndex: 0

    // Moves the keyboard into the row, onto the card whose centre is nearest to `sceneX` among
    // those in sight. False when the row has no card.
    function focusNear(sceneX) {
        if (list.count === 0)
            return false
        const x = list.mapFromItem(null, sceneX, 0).x
        let best = -1
        let bestDistance = Infinity
        for (let i = 0; i < list.count; ++i) {
            const cell = list.itemAtIndex(i)
            if (!cell)
                continue
            const left = cell.x - list.contentX
            if (left + cell.width < 0 || left > list.width)
                continue
            const distance = Math.abs(left + cell.width / 2 - x)
            if (distance < bestDistance) {
                best = i
                bestDistance = distance
            }
        }
        list.currentIndex = best >= 0 ? best : Math.min(list.currentIndex, list.count - 1)
        list.forceActiveFocus(Qt.TabFocusReason)
        return true
    }

    function _keyAt(index) {
        const model = list.model
        return model && index >= 0 && index < list.count ? row.keyOf(model[index]) : undefined
    }

    // A new model makes its first entry current before it says it changed, so the title to keep
    // is the one current before that.
    function _keepCurrent() {
        const wanted = row._previousKey
        if (wanted === undefined)
            return
        for (let i = 0; i < list.count; ++i) {
            if (row._keyAt(i) === wanted) {
                list.currentIndex = i
                return
            }
        }
        list.currentIndex = Math.min(row._previousIndex, list.count - 1)
    }

    function _contentXAt(offset) {
        return offset + list.originX - list.leftMargin
    }

    // Arrow press: glide by `cells` card widths (negative: back), within the row.
    function glideBy(cells) {
        const target = ShelfLayout.scrollTarget(offset, cells * cardWidth, maxOffset)
        list.cancelFlick()
        glide.stop()
        glide.to = _contentXAt(target)
        glide.start()
    }

    // Wheel: move at once, within the row.
    function jumpBy(pixels) {
        list.cancelFlick()
        glide.stop()
        list.contentX = _contentXAt(ShelfLayout.scrollTarget(offset, pixels, maxOffset))
    }

    implicitHeight: cardHeight + 20

    HoverHandler {
        id: hover
    }

    ListView {
        id: list
        objectName: "shelfList"
        anchors.fill: parent
        orientation: ListView.Horizontal
        leftMargin: row.sideMargin
        rightMargin: row.sideMargin
        spacing: row.spacing
        boundsBehavior: Flickable.DragAndOvershootBounds
        flickableDirection: Flickable.HorizontalFlick
        // The cards grow and glow past their cells when hovered.
        clip: false
        keyNavigationEnabled: true
        // The view follows the current card as the arrows move it, keeping it inside the side
        // margins; at the list's own pace of 400 pixels a second a held arrow would leave the
        // card behind. The pointer scrolls as it likes.
        highlightRangeMode: ListView.ApplyRange
        preferredHighlightBegin: row.sideMargin
        preferredHighlightEnd: width - row.sideMargin
        highlightMoveVelocity: -1
        highlightMoveDuration: 200

        onCurrentIndexChanged: {
            row._previousKey = row._currentKey
            row._previousIndex = row._currentIndex
            row._currentKey = row._keyAt(currentIndex)
            row._currentIndex = currentIndex
        }
        onModelChanged: row._keepCurrent()
    }

    NumberAnimation {
        id: glide
        target: list
        property: "contentX"
        duration: 350
        easing.type: Easing.OutCubic
    }

    MouseArea {
        objectName: "wheelArea"
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: wheel => {
            const delta = wheel.pixelDelta.x !== 0 || wheel.pixelDelta.y !== 0 ? wheel.pixelDelta
                                                                               : wheel.angleDelta
            row.jumpBy(ShelfLayout.wheelStep(delta.x, delta.y))
            wheel.accepted = true
        }
    }

    ShelfArrowButton {
        objectName: "leftArrow"
        direction: "left"
        x: 8
        y: 8 + row.cardHeight / 2 - height / 2
        visible: row._isHovered && row._canScrollLeft
        blurSource: list
        onClicked: row.glideBy(-row.stepCells)
    }

    ShelfArrowButton {
        objectName: "rightArrow"
        direction: "right"
        x: row.width - 8 - width
        y: 8 + row.cardHeight / 2 - height / 2
        visible: row._isHovered && row._canScrollRight
        blurSource: list
        onClicked: row.glideBy(row.stepCells)
    }
}
