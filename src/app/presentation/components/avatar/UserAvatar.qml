import QtQuick
import Qt5Compat.GraphicalEffects
import Kavex

// The signed-in account's round picture: its photo clipped to a circle, or, while there is none
// to show, a blue-to-violet disc with the name's initial.
//
//     UserAvatar { photoUrl: user.photoUrl; name: user.firstName; radius: 15 }
Item {
    id: avatar

    property string photoUrl
    property string name
    property real radius: 20

    readonly property bool isNetworkPhoto: UserAvatarRules.isNetworkPhoto(photoUrl)
    // Set only for a readable "data:" photo.
    readonly property url inlineSource: UserAvatarRules.inlinePictureSource(photoUrl)
    readonly property bool photoShown: isNetworkPhoto
        ? networkLoader.item !== null && networkLoader.item.status === KavexNetworkImageState.Ready
        : inlinePicture.status === Image.Ready
    readonly property string initial: UserAvatarRules.initialOf(name)

    implicitWidth: 2 * radius
    implicitHeight: 2 * radius

    Component {
        id: fallbackComponent

        Item {
            RectangularGlow {
                anchors.fill: parent
                anchors.topMargin: 3
                anchors.bottomMargin: -3
                glowRadius: 10
                spread: 0
                cornerRadius: width / 2 + glowRadius
                color: Qt.rgba(0, 0.478, 1, 0.35)
            }
            GradientDisc {
                anchors.fill: parent
                colors: ["#007AFF", "#5E5CE6"]
                borderWidth: 1
                borderColor: Qt.rgba(1, 1, 1, 0.35)
            }
            PlainText {
                objectName: "avatarInitial"
                anchors.centerIn: parent
                text: avatar.initial
                color: "white"
                font.family: AppleTvTheme.fontFamily
                font.bold: true
                font.pixelSize: Math.max(1, avatar.radius * 0.9)
            }
        }
    }

    // A network photo brings its own fallback as its error view.
    Loader {
        id: fallback
        objectName: "avatarFallback"
        anchors.fill: parent
        active: !avatar.isNetworkPhoto && !avatar.photoShown
        visible: active
        sourceComponent: fallbackComponent
    }

    // The picture is drawn into a layer and the corners are cleared by a tiny shader.
    Item {
        id: photo
        objectName: "avatarPhoto"
        anchors.fill: parent
        visible: avatar.isNetworkPhoto || avatar.photoShown
        layer.enabled: visible && GraphicsInfo.api !== GraphicsInfo.Software
        layer.smooth: true
        layer.effect: ShaderEffect {
            property real feather: 1.5 / Math.max(1, avatar.radius)
            fragmentShader: "qrc:/qt/qml/Kavex/shaders/circle_clip.frag.qsb"
        }

        Image {
            id: inlinePicture
            objectName: "avatarPicture"
            anchors.fill: parent
            source: avatar.inlineSource
            // Logical pixels: the image provider is asked for this times the screen's ratio.
            sourceSize: Qt.size(Math.ceil(2 * avatar.radius), Math.ceil(2 * avatar.radius))
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            smooth: true
        }

        Loader {
            id: networkLoader
            anchors.fill: parent
            active: avatar.isNetworkPhoto
            sourceComponent: KavexNetworkImage {
                objectName: "avatarNetworkImage"
                url: avatar.photoUrl
                fit: PictureItem.Cover
                cacheWidth: Math.ceil(2 * avatar.radius)
                cacheHeight: Math.ceil(2 * avatar.radius)
                errorView: fallbackComponent
            }
        }
    }
}
