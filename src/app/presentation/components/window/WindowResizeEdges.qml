import QtQuick
import Kavex

// Invisible strips along the edges and corners of the frameless window that start a system
// resize, so the window resizes as if it had a native frame.
Item {
    id: root

    property int grip: 6

    component Edge: MouseArea {
        property int edges
        hoverEnabled: true
        onPressed: if (Platform.windowManager) Platform.windowManager.startResizing(edges)
    }

    Edge { edges: Qt.LeftEdge; cursorShape: Qt.SizeHorCursor
           x: 0; y: root.grip; width: root.grip; height: parent.height - 2 * root.grip }
    Edge { edges: Qt.RightEdge; cursorShape: Qt.SizeHorCursor
           x: parent.width - root.grip; y: root.grip; width: root.grip; height: parent.height - 2 * root.grip }
    Edge { edges: Qt.TopEdge; cursorShape: Qt.SizeVerCursor
           x: root.grip; y: 0; width: parent.width - 2 * root.grip; height: root.grip }
    Edge { edges: Qt.BottomEdge; cursorShape: Qt.SizeVerCursor
           x: root.grip; y: parent.height - root.grip; width: parent.width - 2 * root.grip; height: root.grip }
    Edge { edges: Qt.TopEdge | Qt.LeftEdge; cursorShape: Qt.SizeFDiagCursor
           x: 0; y: 0; width: root.grip; height: root.grip }
    Edge { edges: Qt.BottomEdge | Qt.RightEdge; cursorShape: Qt.SizeFDiagCursor
           x: parent.width - root.grip; y: parent.height - root.grip; width: root.grip; height: root.grip }
    Edge { edges: Qt.TopEdge | Qt.RightEdge; cursorShape: Qt.SizeBDiagCursor
           x: parent.width - root.grip; y: 0; width: root.grip; height: root.grip }
    Edge { edges: Qt.BottomEdge | Qt.LeftEdge; cursorShape: Qt.SizeBDiagCursor
           x: 0; y: parent.height - root.grip; width: root.grip; height: root.grip }
}
