import QtQuick
import QtTest
import Kavex

// The search page's view: the field has the focus on open, typing reaches the state, the clear
// button follows the text and empties it, and the chips select a type.
TestCase {
    id: testCase
    name: "SearchScreen"
    width: 800
    height: 600
    when: windowShown
    visible: true

    Component {
        id: pageComponent
        SearchScreen { width: testCase.width; height: testCase.height }
    }

    function test_fieldFocusedAndClearButton() {
        const page = createTemporaryObject(pageComponent, testCase)
        const input = findChild(page, "searchInput")
        tryVerify(() => input.activeFocus)
        const clear = findChild(page, "searchClearButton")
        verify(!clear.visible)
        compare(findChild(page, "searchIntroText").text,
                "Encuentra tus títulos favoritos en el catálogo de KAVEX")

        keyClick(Qt.Key_L)
        keyClick(Qt.Key_U)
        compare(input.text, "lu")
        compare(page.searchState.query, "lu")
        verify(clear.visible) // at once, without waiting for the search

        mouseClick(clear)
        compare(input.text, "")
        compare(page.searchState.query, "")
        verify(!clear.visible)
        verify(input.activeFocus)
    }

    function test_chipSelectsType() {
        const page = createTemporaryObject(pageComponent, testCase)
        const chips = findChild(page, "searchTypeChipList")
        tryCompare(chips, "count", 4)
        tryVerify(() => chips.itemAtIndex(3) !== null)
        const chip = index => chips.itemAtIndex(index).chip
        const movies = chip(1)
        compare(movies.label, "Películas")
        verify(chip(0).selected)
        mouseClick(movies)
        compare(page.searchState.selectedType, "movie")
        verify(movies.selected)
        verify(!chip(0).selected)

        // From the field, Down reaches the chips, one Tab stop whose arrows move along it, and
        // Enter chooses; Up goes back to the field.
        const input = findChild(page, "searchInput")
        input.forceActiveFocus()
        keyClick(Qt.Key_Down)
        verify(chip(1).activeFocus)
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Right)
        verify(chip(3).activeFocus)
        keyClick(Qt.Key_Right)
        verify(chip(3).activeFocus)
        keyClick(Qt.Key_Return)
        compare(page.searchState.selectedType, page.searchState.typeFilters[3].value)
        verify(chip(3).selected)
        verify(!movies.selected)
        keyClick(Qt.Key_Tab)
        verify(!chip(2).activeFocus && !chip(3).activeFocus)
        keyClick(Qt.Key_Backtab)
        verify(chip(3).activeFocus)
        keyClick(Qt.Key_Up)
        verify(input.activeFocus)
    }
}
