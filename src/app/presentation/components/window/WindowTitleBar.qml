import QtQuick
import Kavex

// The app's own 38-pixel title bar: the mark on the left, drag areas, and the minimize,
// maximize/restore and close buttons on the right.
Rectangle {
    id: bar

    property bool _isMaximized: false
    property bool _isDesktopPlatform: !Platform.testMode
    readonly property var windowManager: Platform.windowManager

    implicitHeight: 38
    height: 38
    color: "black"

    function toggleMaximized() {
        if (!windowManager)
            return
        if (windowManager.isMaximized())
            windowManager.unmaximize()
        else
            windowManager.maximize()
    }

    Component.onCompleted: {
        if (_isDesktopPlatform && windowManager)
            _isMaximized = windowManager.isMaximized()
    }

    Connections {
        target: bar._isDesktopPlatform ? bar.windowManager : null
        function onMaximized() { bar._isMaximized = true }
        function onUnmaximized() { bar._isMaximized = false }
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 0.8
        color: Qt.rgba(1, 1, 1, 0x18 / 0xFF)
    }

    Item {
        id: content
        anchors.fill: parent
        visible: bar._isDesktopPlatform

        WindowDragArea {
            id: brand
            objectName: "titleBarBrand"
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: brandRow.implicitWidth + 28
            onDoubleClicked: bar.toggleMaximized()

            Row {
                id: brandRow
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18; height: 18
                    sourceSize: Qt.size(18, 18) // logical: drawn at the screen's pixel ratio
                    source: Platform.assetUrl("images/icon.svg")
                }
                PlainText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "KAVEX"
                    color: "white"
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 12
                    font.weight: Font.ExtraBold
                    font.letterSpacing: 1.4
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: badgeText.implicitWidth * badgeText.scale + 8
                    height: badgeText.implicitHeight * badgeText.scale + 2
                    radius: 4
                    color: Qt.rgba(0, 0x7A / 255, 1, 0.25)
                    border.width: 1
                    border.color: Qt.rgba(0x64 / 255, 0xD2 / 255, 1, 0.4)
                    PlainText {
                        id: badgeText
                        anchors.centerIn: parent
                        text: "tv+"
                        color: AppleTvTheme.lightBlue
                        font.family: AppleTvTheme.fontFamily
                        // Pixel sizes are whole numbers: draw at 9 and scale to 8.5.
                        font.pixelSize: 9
                        scale: 8.5 / 9
                        font.weight: Font.Black
                    }
                }
            }
        }

        WindowDragArea {
            objectName: "titleBarDragArea"
            anchors { left: brand.right; right: buttons.left; top: parent.top; bottom: parent.bottom }
            onDoubleClicked: bar.toggleMaximized()
        }

        Row {
            id: buttons
            anchors { right: parent.right; top: parent.top }

            WindowButton {
                objectName: "minimizeButton"
                icon: "minus"
                iconSize: 14
                onTapped: bar.windowManager.minimize()
            }
            WindowButton {
                objectName: "maximizeButton"
                icon: bar._isMaximized ? "copy" : "square"
                iconSize: bar._isMaximized ? 13 : 14
                onTapped: bar._isMaximized ? bar.windowManager.unmaximize() : bar.windowManager.maximize()
            }
            WindowButton {
                objectName: "closeButton"
                icon: "x"
                iconSize: 14
                isClose: true
                onTapped: bar.windowManager.close()
            }
        }
    }
}
