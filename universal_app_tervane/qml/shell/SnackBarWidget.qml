import QtQuick
import Tervane.Shell

// The floating snack bar: 360 wide with 8 pixels around its content, no background of its own.
// It closes by itself when its time ends (the messenger's timer) or by its close icon.
Item {
    id: root

    property string text
    // A SnackBarType.
    property int type: SnackBar.SnackBarType.normal

    signal closed()

    width: 360
    height: content.height + 16

    SnackBarContentWidget {
        id: content

        anchors.centerIn: parent
        text: root.text
        type: root.type
        onClosed: root.closed()
    }
}
