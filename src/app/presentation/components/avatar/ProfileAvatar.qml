import QtQuick
import Qt5Compat.GraphicalEffects
import Kavex

// A viewer profile's avatar: its preset's gradient disc with the preset's icon, a border that
// marks the selected or kids profile, and a glow in the preset's first colour.
//
//     ProfileAvatar { avatarId: profile.avatar; isKids: profile.isKids; diameter: 38 }
Item {
    id: avatar

    property string avatarId
    property bool isKids: false
    property real diameter: 38
    property bool isSelected: false

    readonly property var preset: AvatarPresets.byId(avatarId)
    readonly property real borderWidth: isSelected ? 2.5 : 1.2
    readonly property color borderColor: isSelected ? "white"
                                         : isKids ? AppleTvTheme.lightBlue
                                                  : Qt.rgba(1, 1, 1, 0.35)
    readonly property real glowOpacity: isSelected ? 0.5 : 0.3
    readonly property real glowBlur: isSelected ? 16 : 8
    readonly property real glowSpread: isSelected ? 1.5 : 0

    implicitWidth: diameter
    implicitHeight: diameter

    RectangularGlow {
        objectName: "avatarGlow"
        x: -avatar.glowSpread
        y: 3 - avatar.glowSpread
        width: avatar.width + 2 * avatar.glowSpread
        height: avatar.height + 2 * avatar.glowSpread
        glowRadius: avatar.glowBlur
        spread: 0
        cornerRadius: width / 2 + glowRadius
        readonly property color first: avatar.preset.colors[0]
        color: Qt.rgba(first.r, first.g, first.b, avatar.glowOpacity)
    }

    GradientDisc {
        objectName: "avatarDisc"
        anchors.fill: parent
        colors: avatar.preset.colors
        borderWidth: avatar.borderWidth
        borderColor: avatar.borderColor
    }

    StrokeIcon {
        objectName: "avatarIcon"
        anchors.centerIn: parent
        name: avatar.preset.icon
        size: avatar.width * 0.48
        color: "white"
    }
}
