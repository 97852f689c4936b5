import QtQuick
import Kavex

// Below the grid while more titles exist: a spinner and "Cargando más títulos..." while a page
// loads (taps do nothing), else a chevron and an invitation that loads the next page on tap.
FocusScope {
    id: pill

    property bool loading: false

    signal loadMore()

    implicitWidth: row.implicitWidth + 36
    implicitHeight: 42
    activeFocusOnTab: !loading
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            if (!pill.loading && !event.isAutoRepeat)
                pill.loadMore()
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: pointer.containsMouse && !pill.loading ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(1, 1, 1, 0.08)
        border.width: 0.8
        border.color: Qt.rgba(1, 1, 1, 0.18)
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 9

        StrokeIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: !pill.loading
            name: "chevron-down"
            size: 16
        }
        StrokeIcon {
            objectName: "catalogSpinner"
            anchors.verticalCenter: parent.verticalCenter
            visible: pill.loading
            name: "loader-circle"
            size: 16
            color: AppleTvTheme.lightBlue
            RotationAnimation on rotation {
                running: pill.loading && pill.visible
                from: 0; to: 360; duration: 900
                loops: Animation.Infinite
            }
        }
        PlainText {
            objectName: "catalogLoadMoreText"
            anchors.verticalCenter: parent.verticalCenter
            text: pill.loading ? "Cargando más títulos..." : "Desplázate para cargar más títulos"
            color: "white"
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: pill.loading ? Qt.ArrowCursor : Qt.PointingHandCursor
        onClicked: if (!pill.loading) pill.loadMore()
    }

    FocusRing {
        radius: pill.height / 2
    }
}
