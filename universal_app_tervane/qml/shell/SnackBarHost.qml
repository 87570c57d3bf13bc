import QtQuick
import Tervane.Shell

// Shows the messenger's current snack bar, floating at the bottom centre.
Item {
    id: root

    required property SnackBarQueue queue

    objectName: "snackBarHost"

    SnackBarWidget {
        objectName: "snackBar"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        visible: root.queue.visible
        text: root.queue.text
        type: root.queue.type
        onClosed: root.queue.hideCurrent()
    }
}
