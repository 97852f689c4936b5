import QtQuick
import Kavex

// Every remote picture. While the bytes load, the placeholder shows; when there is nothing to
// show, the error view; otherwise the picture, decoded off the UI thread for a use of
// cacheWidth x cacheHeight logical pixels (height free when 0) on this screen: at that size times
// the screen's pixel ratio, so it is as sharp as the text around it. Each change of state (keyed
// by URL) cross-fades: the new layer fades in over the old one, which fades out and is destroyed.
// At rest nothing animates.
Item {
    id: root

    property string url
    property int fit: PictureItem.Cover
    property int alignment: Qt.AlignCenter
    property int cacheWidth: 0
    property int cacheHeight: 0
    // Rounds the picture's corners (and the default placeholder's) without a clipping layer.
    property real radius: 0
    property Component placeholder: null
    property Component errorView: null
    property int fadeDuration: 250
    // How long a hidden view keeps its decoded picture.
    property alias releaseDelay: imageState.releaseDelay
    // Follows the window to another screen; a test may set it.
    property real devicePixelRatio: Screen.devicePixelRatio

    readonly property int status: imageState.status
    readonly property bool isLoading: imageState.isLoading
    // The state drawn on top: the URL followed by "_loading", "_err" or "_img".
    readonly property string shownKey: _current ? _current.key : ""

    property Item _current: null

    function _show() {
        const key = imageState.stateKey
        if (key === "")
            return // pending: what shows now stays until there is something new
        if (_current && _current.key === key) {
            if (imageState.status === KavexNetworkImageState.Ready)
                _current.refresh() // decoded again (another decode size): same layer
            return
        }
        const kind = imageState.status === KavexNetworkImageState.Ready ? "img"
                   : imageState.status === KavexNetworkImageState.Error ? "err" : "loading"
        const previous = _current
        _current = layerComponent.createObject(root, {
            key: key, kind: kind, opacity: previous ? 0 : 1
        })
        if (previous) {
            previous.leave()
            _current.enter()
        }
    }

    KavexNetworkImageState {
        id: imageState
        url: root.url
        cacheWidth: root.cacheWidth
        cacheHeight: root.cacheHeight
        devicePixelRatio: root.devicePixelRatio
        // A page covered by another (the player above all) lets its pictures go after a while.
        shown: root.visible
        onStatusChanged: root._show()
        onImageReleased: {
            if (root._current)
                root._current.release()
        }
    }

    Component.onCompleted: _show()

    Component {
        id: layerComponent

        Item {
            id: layer

            property string key
            property string kind

            function refresh() {
                if (content.item && kind === "img")
                    content.item.takeImage(imageState)
            }
            function release() {
                if (content.item && kind === "img")
                    content.item.takeImage(null)
            }
            function enter() { fadeIn.start() }
            function leave() {
                fadeIn.stop()
                fadeOut.start()
            }

            objectName: "layer_" + kind
            anchors.fill: parent

            Loader {
                id: content
                anchors.fill: parent
                sourceComponent: layer.kind === "img" ? pictureComponent
                               : layer.kind === "err" ? (root.errorView || defaultErrorView)
                               : (root.placeholder || defaultPlaceholder)
            }

            Component {
                id: pictureComponent
                PictureItem {
                    objectName: "picture"
                    fit: root.fit
                    alignment: root.alignment
                    radius: root.radius
                    // A snapshot: this layer keeps its picture while a newer one fades in.
                    Component.onCompleted: takeImage(imageState)
                }
            }

            NumberAnimation {
                id: fadeIn
                target: layer
                property: "opacity"
                to: 1
                duration: root.fadeDuration
                easing.type: Easing.OutQuad
            }

            SequentialAnimation {
                id: fadeOut
                NumberAnimation {
                    target: layer
                    property: "opacity"
                    to: 0
                    duration: root.fadeDuration
                    easing.type: Easing.InQuad
                }
                ScriptAction { script: layer.destroy() }
            }
        }
    }

    Component {
        id: defaultPlaceholder
        Rectangle {
            radius: root.radius
            color: "#141418"
            StrokeIcon {
                anchors.centerIn: parent
                name: "film"
                size: 26
                color: Qt.rgba(1, 1, 1, 0.2)
            }
        }
    }

    Component {
        id: defaultErrorView
        Rectangle {
            radius: root.radius
            color: "#0A0A0C"
            StrokeIcon {
                anchors.centerIn: parent
                name: "film"
                size: 32
                color: "#8E8E93"
            }
        }
    }
}
