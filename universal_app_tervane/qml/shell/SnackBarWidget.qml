import QtQuick

// The floating snack bar: 360 wide with 8 pixels around its content, no background of its own.
// It closes by itself when its time ends (the messenger's timer) or by its close icon.
Item {
    id: root

    property string text
    // 0 normal, 1 error, 2 success.
    property int type: 0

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
