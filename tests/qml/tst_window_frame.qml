import QtQuick
import QtTest
import Kavex

TestCase {
    id: testCase
    name: "WindowFrame"
    width: 800
    height: 600
    when: windowShown
    visible: true

    Component {
        id: frameComponent
        AppWindowFrame {
            width: 800
            height: 600
            Rectangle { objectName: "child"; anchors.fill: parent; color: "red" }
        }
    }

    Component {
        id: titleBarComponent
        WindowTitleBar { width: 800 }
    }

    function cleanup() {
        WindowFrameController.setFullScreen(false)
        fakeWindowManager.setMaximizedFromOutside(false)
        fakeWindowManager.takeCalls()
    }

    function test_titleBarAboveContent() {
        const frame = createTemporaryObject(frameComponent, testCase)
        const content = findChild(frame, "frameContent")
        compare(content.y, 38)
        compare(content.height, 600 - 38)
        verify(findChild(frame, "titleBarLoader").item !== null)
    }

    function test_fullScreenGivesContentTheWholeWindow() {
        const frame = createTemporaryObject(frameComponent, testCase)
        const content = findChild(frame, "frameContent")
        WindowFrameController.setFullScreen(true)
        compare(content.y, 0)
        compare(content.height, 600)
        compare(findChild(frame, "titleBarLoader").item, null)

        WindowFrameController.setFullScreen(false)
        compare(content.y, 38)
        verify(findChild(frame, "titleBarLoader").item !== null)
    }

    function test_fullScreenNotifiesOnlyOnChange() {
        let changes = 0
        const counter = function() { changes++ }
        WindowFrameController.isFullScreenChanged.connect(counter)
        WindowFrameController.setFullScreen(true)
        WindowFrameController.setFullScreen(true)
        WindowFrameController.setFullScreen(false)
        WindowFrameController.isFullScreenChanged.disconnect(counter)
        compare(changes, 2)
    }

    function test_testModeShowsBareContent() {
        const frame = createTemporaryObject(frameComponent, testCase, { desktopFrame: false })
        const content = findChild(frame, "frameContent")
        compare(content.y, 0)
        compare(content.height, 600)
        compare(findChild(frame, "titleBarLoader").item, null)
    }

    function test_titleBarInTestModeListensToNothing() {
        const bar = createTemporaryObject(titleBarComponent, testCase, { _isDesktopPlatform: false })
        fakeWindowManager.setMaximizedFromOutside(true)
        compare(bar._isMaximized, false)
        compare(fakeWindowManager.takeCalls(), [])
    }

    function test_maximizeButtonFollowsWindowEvents() {
        const frame = createTemporaryObject(frameComponent, testCase)
        const button = findChild(frame, "maximizeButton")
        compare(button.icon, "square")
        compare(button.iconSize, 14)

        fakeWindowManager.setMaximizedFromOutside(true)
        compare(button.icon, "copy")
        compare(button.iconSize, 13)

        fakeWindowManager.setMaximizedFromOutside(false)
        compare(button.icon, "square")
    }

    function test_titleBarStartsMaximizedWhenWindowIs() {
        fakeWindowManager.setMaximizedFromOutside(true)
        const frame = createTemporaryObject(frameComponent, testCase)
        compare(findChild(frame, "maximizeButton").icon, "copy")
    }

    function test_buttonsDriveTheWindow() {
        const frame = createTemporaryObject(frameComponent, testCase)
        mouseClick(findChild(frame, "maximizeButton"))
        compare(findChild(frame, "maximizeButton").icon, "copy")
        mouseClick(findChild(frame, "maximizeButton"))
        mouseClick(findChild(frame, "minimizeButton"))
        mouseClick(findChild(frame, "closeButton"))
        compare(fakeWindowManager.takeCalls(), ["maximize", "unmaximize", "minimize", "close"])
    }

    function test_doubleClickOnDragAreaTogglesMaximized() {
        const frame = createTemporaryObject(frameComponent, testCase)
        const dragArea = findChild(frame, "titleBarDragArea")
        mouseDoubleClickSequence(dragArea)
        compare(findChild(frame, "maximizeButton").icon, "copy")
        mouseDoubleClickSequence(dragArea)
        compare(findChild(frame, "maximizeButton").icon, "square")
        compare(fakeWindowManager.takeCalls(), ["maximize", "unmaximize"])
    }
}
