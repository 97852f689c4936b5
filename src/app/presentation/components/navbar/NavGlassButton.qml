import QtQuick
import Kavex

// A frosted round button of the navigation bar with one stroke icon; a pill with a label when
// `label` is given. Reachable with Tab; Enter or Space presses it.
FocusScope {
    id: button

    property string iconName
    property string label
    property Item blurSource: null
    // A grab of the bar that the bar's panes share (see FrostedGlass).
    property ShaderEffectSource sharedGrab: null
    property real iconSize: 17
    readonly property bool hovered: pointer.containsMouse

    signal clicked()

    implicitHeight: 38
    implicitWidth: label.length > 0 ? row.implicitWidth + 28 : 38
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            if (!event.isAutoRepeat)
                button.clicked()
        }
    }

    FrostedGlass {
        anchors.fill: parent
        blurSource: button.blurSource
        sharedGrab: button.sharedGrab
        blurRadius: 20
        radius: height / 2
        tint: button.hovered ? Qt.rgba(1, 1, 1, 0.16) : Qt.rgba(0, 0, 0, 0.45)
        borderColor: Qt.rgba(1, 1, 1, 0.18)
        borderWidth: 0.8
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 7

        StrokeIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: button.iconName
            size: button.iconSize
            color: "white"
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.label.length > 0
            text: button.label
            color: "white"
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 12
            font.weight: Font.Bold
        }
    }

    scale: pointer.pressed ? 0.94 : 1
    Behavior on scale { NumberAnimation { duration: 80; easing.type: Easing.OutCubic } }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }

    FocusRing {
        radius: button.height / 2
    }
}
