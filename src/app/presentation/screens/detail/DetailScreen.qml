import QtQuick
import QtQuick.Controls.Basic
import Kavex

// The page of one title: the collapsing artwork header, what the title is, "Reproducir" and the
// "Mi Lista" toggle, the synopsis, the season and quality choosers and the rows that can be
// played. Escape or the back button closes it. Tab walks the back button, the buttons, the
// choosers and the rows; Up and Down step through the same controls.
FocusScope {
    id: page
    objectName: "detailScreen"

    required property var item
    readonly property alias detailState: screenState
    readonly property real sideMargin: 32

    DetailScreenState {
        id: screenState
        item: page.item
    }

    Component.onCompleted: {
        screenState.open()
        playButton.forceActiveFocus()
    }
    Component.onDestruction: screenState.close()
    // Back from a page it opened (the player), the keyboard stays on the control that opened it.
    StackView.onActivated: {
        const holder = page.Window.activeFocusItem
        if (!holder || holder === page || !page._contains(holder))
            playButton.forceActiveFocus()
    }
    Keys.onEscapePressed: PageStack.close()
    // Up and Down that no control took: the control before or after in the Tab order.
    Keys.onUpPressed: page._step(false)
    Keys.onDownPressed: page._step(true)

    function _step(forward) {
        const holder = page.Window.activeFocusItem
        if (!holder || holder === page)
            return
        const next = holder.nextItemInFocusChain(forward)
        if (next && next !== holder && page._contains(next))
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    function _contains(item) {
        for (let it = item; it; it = it.parent) {
            if (it === page)
                return true
        }
        return false
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    DetailHeader {
        objectName: "detailHeader"
        // Drawn over the page, but first in the Tab order, as it is on screen.
        z: 1
        anchors { left: parent.left; right: parent.right; top: parent.top }
        artworkUrl: screenState.artworkUrl
        title: page.item ? page.item.title : ""
        expandedHeight: screenState.headerHeight(page.height)
        scrollY: scroller.contentY
        onBackClicked: PageStack.close()
    }

    Flickable {
        id: scroller
        objectName: "detailScroller"
        anchors.fill: parent
        contentWidth: width
        // Always scrollable, so the header can collapse and the artwork can be pulled.
        contentHeight: Math.max(height + 1, content.y + content.height + 48)
        boundsBehavior: Flickable.DragOverBounds
        flickableDirection: Flickable.VerticalFlick

        WheelHandler {
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onWheel: event => {
                const maxY = scroller.contentHeight - scroller.height
                scroller.contentY = Math.max(0, Math.min(maxY, scroller.contentY - event.angleDelta.y))
            }
        }

        Column {
            id: content
            objectName: "detailContent"
            x: page.sideMargin
            y: screenState.headerHeight(page.height) + 8
            width: scroller.width - 2 * page.sideMargin
            spacing: 18

            DetailMetaLine {
                typeBadge: screenState.typeBadge
                year: page.item ? page.item.year : ""
                rating: screenState.ratingText
            }

            PlainText {
                objectName: "detailTitle"
                width: parent.width
                text: page.item ? page.item.title : ""
                color: "white"
                wrapMode: Text.Wrap
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: page.width < 600 ? 30 : 40
                font.weight: Font.Bold
            }

            Flow {
                objectName: "detailGenres"
                width: parent.width
                spacing: 8
                visible: page.item && page.item.genres.length > 0
                Repeater {
                    model: page.item ? page.item.genres : []
                    Rectangle {
                        required property string modelData
                        width: genreText.implicitWidth + 22
                        height: 28
                        radius: 14
                        color: Qt.rgba(1, 1, 1, 0.08)
                        border.width: 1
                        border.color: Qt.rgba(1, 1, 1, 0.16)
                        PlainText {
                            id: genreText
                            anchors.centerIn: parent
                            text: parent.modelData
                            color: Qt.rgba(1, 1, 1, 0.85)
                            font.family: AppleTvTheme.fontFamily
                            font.pixelSize: 13
                            font.weight: Font.Medium
                        }
                    }
                }
            }

            Flow {
                width: parent.width
                spacing: 12
                DetailPillButton {
                    id: playButton
                    objectName: "detailPlayButton"
                    text: "Reproducir"
                    iconName: "play"
                    filled: true
                    onClicked: screenState.play()
                }
                DetailPillButton {
                    objectName: "detailWatchlistButton"
                    text: screenState.isInWatchlist ? "En Mi Lista" : "Mi Lista"
                    iconName: screenState.isInWatchlist ? "check" : "plus"
                    highlighted: screenState.isInWatchlist
                    onClicked: screenState.toggleWatchlist()
                    onActiveFocusChanged: if (activeFocus) page.reveal(this)
                }
            }

            Column {
                width: parent.width
                spacing: 8
                visible: page.item && page.item.synopsis.length > 0
                PlainText {
                    text: "Sinopsis"
                    color: "white"
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 20
                    font.weight: Font.Bold
                }
                PlainText {
                    objectName: "detailSynopsis"
                    width: Math.min(parent.width, 860)
                    text: page.item ? page.item.synopsis : ""
                    wrapMode: Text.Wrap
                    lineHeight: 1.25
                    color: Qt.rgba(1, 1, 1, 0.75)
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 15
                }
            }

            Flow {
                objectName: "detailChoosers"
                width: parent.width
                spacing: 20
                visible: screenState.showsSeasonChooser || screenState.showsQualityChooser

                Row {
                    visible: screenState.showsSeasonChooser
                    spacing: 10
                    PlainText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Temporada:"
                        color: AppleTvTheme.secondaryText
                        font.family: AppleTvTheme.fontFamily
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                    }
                    DetailDropDown {
                        objectName: "seasonDropDown"
                        accessibleName: "Temporada"
                        entries: screenState.seasonEntries
                        currentIndex: screenState.selectedSeasonIndex
                        onPicked: index => screenState.chooseSeason(index)
                        onActiveFocusChanged: if (activeFocus) page.reveal(this)
                    }
                }
                Row {
                    visible: screenState.showsQualityChooser
                    spacing: 10
                    PlainText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Calidad:"
                        color: AppleTvTheme.secondaryText
                        font.family: AppleTvTheme.fontFamily
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                    }
                    DetailDropDown {
                        objectName: "qualityDropDown"
                        accessibleName: "Calidad"
                        entries: screenState.qualityEntries
                        currentIndex: Math.max(0, screenState.qualityIndex)
                        onPicked: index => screenState.chooseQuality(screenState.qualities[index])
                        onActiveFocusChanged: if (activeFocus) page.reveal(this)
                    }
                }
            }

            Item { width: 1; height: 4 }

            ServiceErrorView {
                objectName: "detailErrorView"
                visible: screenState.errorMessage.length > 0
                width: parent.width
                height: visible ? implicitHeight + 48 : 0
                message: screenState.errorMessage
                onRetry: screenState.reload()
                onActiveFocusChanged: if (activeFocus) page.reveal(this)
            }

            SkeletonEpisodeList {
                objectName: "detailEpisodesPlaceholder"
                visible: screenState.isLoadingEpisodes
                width: parent.width
                rowCount: 4
            }

            Column {
                objectName: "detailEpisodes"
                visible: !screenState.isLoadingEpisodes && screenState.episodeCount > 0
                width: parent.width
                spacing: 12

                Item {
                    width: parent.width
                    height: 30
                    PlainText {
                        objectName: "episodeHeader"
                        anchors { left: parent.left; right: countPill.left; rightMargin: 12 }
                        anchors.verticalCenter: parent.verticalCenter
                        text: screenState.episodeHeaderText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: "white"
                        font.family: AppleTvTheme.fontFamily
                        font.pixelSize: 20
                        font.weight: Font.Bold
                    }
                    Rectangle {
                        id: countPill
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        width: countText.implicitWidth + 18
                        height: 24
                        radius: 12
                        color: Qt.rgba(0, 0.48, 1, 0.18)
                        PlainText {
                            id: countText
                            objectName: "episodeCount"
                            anchors.centerIn: parent
                            text: screenState.episodeCountText
                            color: AppleTvTheme.lightBlue
                            font.family: AppleTvTheme.fontFamily
                            font.pixelSize: 12
                            font.weight: Font.Bold
                        }
                    }
                }

                Repeater {
                    objectName: "episodeRows"
                    model: screenState.episodes
                    DetailEpisodeRow {
                        required property int index
                        required property var modelData
                        objectName: "episodeRow" + index
                        width: parent.width
                        episode: modelData
                        compact: screenState.isCompactRow(width)
                        onActivated: screenState.playEpisodeAt(index)
                        onActiveFocusChanged: if (activeFocus) page.reveal(this)
                    }
                }
            }

            PlainText {
                objectName: "detailSeasonEmpty"
                visible: screenState.showsSeasonEmpty
                width: parent.width
                text: screenState.seasonEmptyText
                wrapMode: Text.Wrap
                color: AppleTvTheme.secondaryText
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 15
            }
        }
    }


    // Keeps a row reached with Tab in view below the pinned bar.
    function reveal(target) {
        const top = target.mapToItem(scroller.contentItem, 0, 0).y
        const barBottom = 56 + 12
        if (top - scroller.contentY < barBottom)
            scroller.contentY = Math.max(0, top - barBottom)
        else if (top + target.height - scroller.contentY > scroller.height)
            scroller.contentY = Math.min(scroller.contentHeight - scroller.height,
                                         top + target.height - scroller.height + 12)
    }
}
