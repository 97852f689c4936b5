import QtQuick
import Kavex

// First page of the app. The shelves arrive with the home screen's own work; for now it shows
// the mark on the black page.
Rectangle {
    objectName: "homeScreen"
    color: AppleTvTheme.page

    KavexLogo {
        anchors.centerIn: parent
        size: 100
    }
}
