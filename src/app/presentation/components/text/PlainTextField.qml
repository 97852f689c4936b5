import QtQuick
import QtQuick.Controls.Basic
import Kavex

// A text field whose hint is drawn as written. What is typed is always plain, but the style's
// placeholder guesses rich text like Text does, so the hint goes here instead of placeholderText.
TextField {
    id: field

    property string hint

    PlainText {
        objectName: "hintText"
        x: field.leftPadding
        y: field.topPadding
        width: field.width - (field.leftPadding + field.rightPadding)
        height: field.height - (field.topPadding + field.bottomPadding)
        text: field.hint
        font: field.font
        color: field.placeholderTextColor
        verticalAlignment: field.verticalAlignment
        elide: Text.ElideRight
        renderType: field.renderType
        visible: !field.length && !field.preeditText
                 && (!field.activeFocus || field.horizontalAlignment !== Qt.AlignHCenter)
    }
}
