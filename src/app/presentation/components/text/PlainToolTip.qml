import QtQuick
import QtQuick.Controls.Basic
import Kavex

// A tooltip that draws its text as written: the style's own tooltip text guesses rich text.
// Declare it inside the item it explains, with `visible` bound to that item's hover.
ToolTip {
    id: tip

    contentItem: PlainText {
        text: tip.text
        font: tip.font
        wrapMode: Text.Wrap
        color: tip.palette.toolTipText
    }
}
