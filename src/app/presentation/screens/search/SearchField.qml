import QtQuick
import Kavex

// The frosted search field: a magnifier, the text, and a clear button while there is text.
FrostedGlass {
    id: box

    property alias text: input.text
    property string hint
    property bool kids: false
    readonly property alias input: input

    signal edited(string text)
    signal cleared()
    // Down arrow in the field: what is below takes the focus.
    signal moveDown()

    implicitHeight: 52
    radius: 16
    tint: Qt.rgba(1, 1, 1, 0.08)
    borderColor: kids ? AppleTvTheme.lightBlue
                      : input.activeFocus ? Qt.rgba(1, 1, 1, 0.35) : Qt.rgba(1, 1, 1, 0.12)
    borderWidth: kids ? 1.2 : 1

    FocusRing {
        target: input
        radius: box.radius
    }

    StrokeIcon {
        id: magnifier
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        name: "search"
        size: 20
        color: AppleTvTheme.secondaryText
    }

    PlainTextField {
        id: input
        objectName: "searchInput"
        anchors {
            left: magnifier.right; leftMargin: 10
            right: clear.visible ? clear.left : parent.right; rightMargin: 8
            verticalCenter: parent.verticalCenter
        }
        hint: box.hint
        placeholderTextColor: AppleTvTheme.secondaryText
        color: "white"
        selectionColor: AppleTvTheme.accent
        selectedTextColor: "white"
        font.family: AppleTvTheme.fontFamily
        font.pixelSize: 16
        background: null
        leftPadding: 0
        rightPadding: 0
        onTextEdited: box.edited(text)
        Keys.onDownPressed: box.moveDown()
    }

    RoundGlassButton {
        id: clear
        objectName: "searchClearButton"
        visible: input.text.length > 0
        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        diameter: 28
        iconName: "x"
        iconSize: 16
        accessibleName: "Borrar"
        onClicked: {
            input.clear()
            input.forceActiveFocus()
            box.cleared()
        }
    }
}
