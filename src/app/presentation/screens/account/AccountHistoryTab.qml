import QtQuick
import Kavex

// "Historial" of the account page: the entries in their stored order, with "Borrar historial".
Column {
    id: tab
    objectName: "historyTab"

    // WatchHistoryItem records.
    property var entries: []
    // Gives an entry's grey line (the page state's historyDetail).
    property var detailOf: entry => ""

    signal resumeEntry(var entry)
    signal removeEntry(var entry)
    signal clearClicked()

    spacing: 14

    AccountEmptyState {
        objectName: "historyEmpty"
        visible: tab.entries.length === 0
        width: parent.width
        iconName: "clock"
        title: "Sin reproducciones recientes"
        message: "Las películas y episodios que comiences a ver aparecerán aquí con tu avance guardado."
    }

    Item {
        visible: tab.entries.length > 0
        width: parent.width
        height: 36

        PlainText {
            objectName: "historyHeading"
            anchors { left: parent.left; right: clearButton.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
            text: "Actividad reciente (" + tab.entries.length + ")"
            color: "white"
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: AppleTvTheme.fontFamily
            font.pixelSize: 18
            font.weight: Font.Bold
        }

        FocusScope {
            id: clearButton
            objectName: "clearHistoryButton"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: clearRow.implicitWidth + 20
            height: 34
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: "Borrar historial"

            Keys.onPressed: event => {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                    event.accepted = true
                    if (!event.isAutoRepeat)
                        tab.clearClicked()
                }
            }

            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: clearMouse.containsMouse ? Qt.rgba(1, 0.27, 0.23, 0.14) : Qt.rgba(1, 0.27, 0.23, 0)
            }
            Row {
                id: clearRow
                anchors.centerIn: parent
                spacing: 6
                StrokeIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "trash-2"
                    size: 16
                    color: "#FF453A"
                }
                PlainText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Borrar historial"
                    color: "#FF453A"
                    font.family: AppleTvTheme.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
            }
            MouseArea {
                id: clearMouse
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: tab.clearClicked()
            }
            FocusRing {
                radius: clearButton.height / 2
            }
        }
    }

    Column {
        visible: tab.entries.length > 0
        width: parent.width
        spacing: 10

        Repeater {
            model: tab.entries

            AccountHistoryRow {
                required property var modelData
                width: parent.width
                entry: modelData
                detail: tab.detailOf(modelData)
                onResumeClicked: tab.resumeEntry(modelData)
                onRemoveClicked: tab.removeEntry(modelData)
            }
        }
    }
}
