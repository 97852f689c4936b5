import QtQuick
import Kavex

// The scrolling part of a home-screen shelf: a horizontal list with elastic ends, the mouse
// wheel turned into sideways scrolling, and two arrows that show while the pointer is over the
// row and there is more to see on their side (more than 10 pixels). An arrow press glides
// `stepCells` card widths over 350 ms; the wheel moves at once.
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
