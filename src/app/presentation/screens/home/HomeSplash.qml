import QtQuick
import Kavex

// Shown while the home catalogue loads: the splash picture in the middle of the page, or the
// drawn mark when the picture cannot be shown.
Item {
    id: splash

    property real pictureSize: 260
    property real logoSize: 100

    Image {
        id: picture
        objectName: "homeSplashPicture"
        anchors.centerIn: parent
        width: splash.pictureSize
        height: splash.pictureSize
        // Physical pixels: Image scales the source size by the screen's ratio only for SVGs and
        // image providers, not for a raster file like this one.
        sourceSize: Qt.size(Math.ceil(width * Screen.devicePixelRatio), Math.ceil(height * Screen.devicePixelRatio))
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        smooth: true
        source: Platform.assetUrl("images/logo.webp")
        visible: status === Image.Ready
    }

    KavexLogo {
        objectName: "homeSplashLogo"
        anchors.centerIn: parent
        visible: picture.status === Image.Error || picture.status === Image.Null
        size: splash.logoSize
    }
}
