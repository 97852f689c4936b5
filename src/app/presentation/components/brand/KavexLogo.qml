import QtQuick
import Kavex

// The KAVEX mark: the icon with the wordmark beside it, or the full logo alone. Until the
// picture is loaded, and if it never loads, a drawn blue disc with a play mark stands in.
Item {
    id: logo

    property real size: 44
    property bool showWordmark: false
    readonly property real wordmarkSize: Math.max(11, Math.min(18, size * 0.54))
    readonly property bool assetReady: picture.status === Image.Ready

    implicitHeight: size
    implicitWidth: showWordmark ? size + 8 + wordmark.implicitWidth : size

    Image {
        id: picture
        height: logo.size
        width: logo.size
        // Logical pixels: an SVG is drawn at this times the screen's pixel ratio.
        sourceSize: Qt.size(Math.ceil(logo.size), Math.ceil(logo.size))
        fillMode: Image.PreserveAspectFit
        smooth: true
        visible: logo.assetReady
        source: Platform.assetUrl(logo.showWordmark ? "images/icon.svg" : "images/logo.svg")
    }

    Item {
        id: fallback
        objectName: "logoFallback"
        width: logo.size
        height: logo.size
        visible: !logo.assetReady

        // A circle is the same turned by 45°, so a turned vertical gradient runs corner to corner.
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            rotation: -45
            antialiasing: true
            gradient: Gradient {
                GradientStop { position: 0; color: AppleTvTheme.accent }
                GradientStop { position: 1; color: AppleTvTheme.lightBlue }
            }
        }
        StrokeIcon {
            anchors.centerIn: parent
            name: "play"
            size: logo.size * 0.52
        }
    }

    PlainText {
        id: wordmark
        visible: logo.showWordmark
        anchors.verticalCenter: parent.verticalCenter
        x: logo.size + 8
        text: "KAVEX"
        color: "white"
        font.family: AppleTvTheme.fontFamily
        font.weight: Font.Black
        font.letterSpacing: 1.6
        font.pixelSize: logo.wordmarkSize
    }
}
