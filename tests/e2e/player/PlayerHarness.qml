import QtQuick
import QtQuick.Controls.Basic
import Kavex

// A bare window with a page stack, for opening the player directly in a test. PageStack calls
// push and pop through the meta-object system, which reaches functions declared in QML but not
// StackView's own; the adapter gives it those.
Item {
    width: 1280
    height: 720

    StackView {
        id: pages
        anchors.fill: parent
        focus: true
        initialItem: Rectangle {
            objectName: "harnessHome"
            color: "black"
        }
    }

    Item {
        id: adapter
        readonly property int depth: pages.depth
        readonly property Item currentItem: pages.currentItem
        function push(page, properties) { return pages.push(page, properties) }
        function pop() { return pages.pop() }
        Component.onCompleted: PageStack.attach(adapter)
    }
}
