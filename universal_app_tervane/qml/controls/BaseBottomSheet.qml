import QtQuick
import Tervane.Controls

// The app's bottom-sheet frame: full width, at most 90 % of the window, top corners rounded by 24,
// an optional handle, and the content padded 20 at the sides and 30 at the bottom.
Item {
    id: root

    property bool showHandle: true
    property real maxHeight: 10000
    default property alias content: slot.data

    objectName: "baseBottomSheet"
    implicitHeight: Math.min(column.implicitHeight, root.maxHeight * 0.9)

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius.r24
        color: Theme.background.page

        // Square bottom corners.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 24
            color: parent.color
        }
    }

    Column {
        id: column

        width: parent.width

        Item {
            width: parent.width
            height: 23
            visible: root.showHandle

            Rectangle {
                objectName: "sheetHandle"
                anchors.centerIn: parent
                width: 60
                height: 3
                radius: 2.5
                color: Theme.background.card
            }
        }

        Item {
            id: slot

            x: 20
            width: parent.width - 40
            height: slot.childrenRect.height + 30
        }
    }
}
