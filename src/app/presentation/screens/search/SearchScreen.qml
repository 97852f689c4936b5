import QtQuick
import QtQuick.Controls.Basic
import Kavex

// The search page: a debounced query, type chips, and the results as a grid of posters. Escape
// or the back button closes it; the field has the focus from the start, and again when the page
// comes back unless the keyboard was on something of it (a result that opened a title).
FocusScope {
    id: page
    objectName: "searchScreen"

    readonly property alias searchState: screenState
    readonly property real margin: screenState.sideMargin(width)

    SearchScreenState { id: screenState }

    Keys.onEscapePressed: PageStack.close()
    StackView.onActivated: {
        const holder = page.Window.activeFocusItem
        if (!holder || holder === page || !page.activeFocus)
            field.input.forceActiveFocus()
    }
    Component.onCompleted: field.input.forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        color: AppleTvTheme.page
    }

    Column {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        anchors { leftMargin: page.margin; rightMargin: page.margin; topMargin: 16 }
        spacing: 16

        Row {
            id: topBar
            spacing: 14
            height: 44

            RoundGlassButton {
                objectName: "searchBackButton"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "chevron-left"
                accessibleName: "Atrás"
                onClicked: PageStack.close()
            }
            PlainText {
                anchors.verticalCenter: parent.verticalCenter
                text: "Buscar"
                color: "white"
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 28
                font.weight: Font.Bold
            }
            Rectangle {
                objectName: "searchKidsBadge"
                visible: screenState.isKids
                anchors.verticalCenter: parent.verticalCenter
                width: kidsLabel.implicitWidth + 16
                height: 22
                radius: 11
                color: AppleTvTheme.lightBlue
                PlainText {
                    id: kidsLabel
                    anchors.centerIn: parent
                    text: "NIÑOS"
                    color: "black"
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 11
                    font.weight: Font.ExtraBold
                    font.letterSpacing: 0.8
                }
            }
        }

        SearchField {
            id: field
            width: parent.width
            hint: screenState.hintText
            kids: screenState.isKids
            onEdited: text => screenState.onQueryChanged(text)
            onCleared: screenState.onQueryChanged("")
            onMoveDown: if (chips.currentItem) chips.currentItem.chip.forceActiveFocus(Qt.TabFocusReason)
        }

        Item {
            objectName: "searchTypeChips"
            width: parent.width
            height: 36

            ListView {
                id: chips
                objectName: "searchTypeChipList"
                // Reaches past its place on every side, so that the clip leaves room for the
                // focus ring of the chips at its ends; the chips stay where they were.
                x: -8
                y: -8
                width: parent.width + 16
                height: parent.height + 16
                leftMargin: 8
                rightMargin: 8
                orientation: ListView.Horizontal
                spacing: 10
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: screenState.typeFilters
                keyNavigationEnabled: true
                // What the chips' own navigation leaves: Up and Down.
                Keys.priority: Keys.AfterItem
                Keys.onUpPressed: field.input.forceActiveFocus(Qt.TabFocusReason)
                Keys.onDownPressed: if (results.item && results.item.takeFocus) results.item.takeFocus()
                delegate: Item {
                    id: chipCell
                    required property var modelData
                    required property int index
                    readonly property alias chip: chip
                    width: chip.width
                    height: chips.height

                    SearchTypeChip {
                        id: chip
                        y: 8
                        label: chipCell.modelData.label
                        selected: screenState.selectedType === chipCell.modelData.value
                        tabStop: chipCell.ListView.isCurrentItem
                        focus: chipCell.ListView.isCurrentItem
                        onChosen: {
                            chips.currentIndex = chipCell.index
                            screenState.onTypeSelected(chipCell.modelData.value)
                        }
                    }
                }
            }
        }
    }

    Loader {
        id: results
        anchors {
            left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom
            leftMargin: page.margin; rightMargin: page.margin; topMargin: 20
        }
        sourceComponent: {
            switch (screenState.resultsView) {
            case SearchScreenState.Searching: return searching
            case SearchScreenState.Unreachable: return unreachable
            case SearchScreenState.Results: return found
            case SearchScreenState.NoResults: return nothingFound
            default: return intro
            }
        }
    }

    Component {
        id: searching
        Item {
            clip: true
            SkeletonGrid {
                objectName: "searchSkeleton"
                width: parent.width + 2 * sideMargin
                x: -sideMargin
                cellCount: 16
            }
        }
    }

    Component {
        id: found
        Item {
            function takeFocus() { grid.takeFocus() }
            PlainText {
                id: count
                objectName: "searchResultCount"
                text: screenState.countText
                color: AppleTvTheme.secondaryText
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 14
            }
            SearchResultsGrid {
                id: grid
                objectName: "searchResultsGrid"
                anchors { left: parent.left; right: parent.right; top: count.bottom; bottom: parent.bottom }
                anchors { leftMargin: -bleed; rightMargin: -bleed; topMargin: 14 - bleed }
                model: screenState.results
                metrics: PosterGridLayout.metrics(gridWidth)
                onItemChosen: item => screenState.openResult(item)
                onLeaveUp: if (chips.currentItem) chips.currentItem.chip.forceActiveFocus(Qt.TabFocusReason)
            }
        }
    }

    Component {
        id: unreachable
        ServiceErrorView {
            objectName: "searchErrorView"
            message: screenState.errorMessage
            onRetry: screenState.retry()
        }
    }

    Component {
        id: nothingFound
        Column {
            spacing: 12
            topPadding: Math.max(0, (height - implicitHeight) / 3)
            StrokeIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "frown"
                size: 56
                color: AppleTvTheme.secondaryText
            }
            PlainText {
                objectName: "searchNoResultsText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: screenState.noResultsText
                color: "white"
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 18
                font.weight: Font.DemiBold
            }
            PlainText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: screenState.noResultsAdvice
                color: AppleTvTheme.secondaryText
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 14
            }
        }
    }

    Component {
        id: intro
        Column {
            spacing: 16
            topPadding: Math.max(0, (height - implicitHeight) / 3)
            StrokeIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: screenState.isKids ? "sparkles" : "search"
                size: 72
                strokeWidth: 1.5
                color: Qt.rgba(0.56, 0.56, 0.58, 0.6)
            }
            PlainText {
                objectName: "searchIntroText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: screenState.introText
                color: AppleTvTheme.secondaryText
                font.family: AppleTvTheme.fontFamily
                font.pixelSize: 16
            }
        }
    }
}
