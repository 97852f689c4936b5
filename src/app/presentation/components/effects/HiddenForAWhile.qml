import QtQml
import QtQuick

// Whether `target` has stayed hidden (its page covered by another, the player above all) for
// `delay` ms: what it keeps only for drawing (layers, grabs) can then go, and comes back the
// moment it shows. A quick look at another page keeps everything.
QtObject {
    id: watch

    property Item target: null
    property int delay: 5000
    readonly property bool elapsed: _elapsed

    property bool _elapsed: false

    property Timer _timer: Timer {
        interval: watch.delay
        onTriggered: watch._elapsed = watch.target !== null && !watch.target.visible
    }

    property Connections _visibility: Connections {
        target: watch.target
        function onVisibleChanged() {
            if (watch.target.visible) {
                watch._timer.stop()
                watch._elapsed = false
            } else {
                watch._timer.restart()
            }
        }
    }
}
