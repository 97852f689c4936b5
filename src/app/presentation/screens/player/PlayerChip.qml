import QtQuick
import Kavex

// A small rounded chip of the top bar: an icon and a short label, brighter when `highlighted`.
// A Tab stop; Enter or Space presses it.
Rectangle {
    id: chip

    property string iconName
    property string text
    property bool highlighted: false

    signal clicked()

    implicitWidth: row.implicitWidth + 20
    implicitHeight: 30
    radius: height / 2
    color: Qt.rgba(1, 1, 1, highlighted ? 0.22 : (mouse.containsMouse ? 0.16 : 0.1))
    border.width: 0.8
    border.color: Qt.rgba(1, 1, 1, highlighted ? 0.45 : 0.2)
    Accessible.role: Accessible.Button
    Accessible.name: text
    activeFocusOnTab: true

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            if (!event.isAutoRepeat)
                chip.clicked()
        }
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        StrokeIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: chip.iconName
            size: 15
            color: Qt.rgba(1, 1, 1, chip.highlighted ? 1 : 0.75)
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            color: Qt.rgba(1, 1, 1, chip.highlighted ? 1 : 0.8)
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.clicked()
    }

    FocusRing {
        radius: chip.radius
    }
}
