import QtQuick
import Kavex

// A page, or the part of one, whose content could not load because the service was out of
// reach: what went wrong and "Reintentar". A focus scope, so its button takes the focus only
// when the view is given it.
//
//     ServiceErrorView { message: pageState.errorMessage; onRetry: pageState.reload() }
FocusScope {
    id: errorView

    property string message

    implicitHeight: column.implicitHeight

    signal retry()

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 16

        StrokeIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "wifi-off"
            size: 54
            color: AppleTvTheme.secondaryText
        }
        PlainText {
            objectName: "serviceErrorText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: errorView.message
            color: "white"
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 18
            font.weight: Font.Bold
        }
        Item { width: 1; height: 4 }
        Rectangle {
            id: retryButton
            objectName: "serviceRetryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: retryRow.implicitWidth + 40
            height: 44
            radius: 20
            color: pointer.pressed ? Qt.darker(AppleTvTheme.accent, 1.2)
                                   : pointer.containsMouse ? Qt.lighter(AppleTvTheme.accent, 1.1) : AppleTvTheme.accent
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: "Reintentar"
            focus: true
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                    event.accepted = true
                    if (!event.isAutoRepeat)
                        errorView.retry()
                }
            }

            Row {
                id: retryRow
                anchors.centerIn: parent
                spacing: 8
                StrokeIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "refresh-cw"
                    size: 18
                }
                PlainText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Reintentar"
                    color: "white"
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
            }
            MouseArea {
                id: pointer
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: errorView.retry()
            }
            FocusRing {
                radius: retryButton.radius
            }
        }
    }
}
