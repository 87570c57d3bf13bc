import QtQuick

// In place of a figure the program does not know: a spinner while it loads, and once its load
// failed, what went wrong with a retry. Never a zero in its place.
Item {
    id: root

    // The load failed; otherwise it is still loading.
    property bool isFailed: false
    // A retry is under way: the strip says so and takes no taps.
    property bool isBusy: false
    property string message: L10n.tr2("Не удалось загрузить", "Could not load")
    property color textColor: Theme.foreground.secondary

    signal retryTapped()

    objectName: "unknownFigure"
    implicitWidth: root.isFailed ? failed.implicitWidth : spinner.implicitWidth
    implicitHeight: root.isFailed ? failed.implicitHeight : spinner.implicitHeight

    LoadingIndicator {
        id: spinner

        objectName: "unknownFigureLoading"
        anchors.centerIn: parent
        visible: !root.isFailed
        size: 20
        color: Theme.foreground.accent
    }

    Column {
        id: failed

        anchors.centerIn: parent
        visible: root.isFailed
        spacing: Theme.spacing.s6

        StyledText {
            objectName: "unknownFigureMessage"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.message
            textStyle: Theme.text.text14Medium
            color: root.textColor
            horizontalAlignment: Text.AlignHCenter
        }
        CustomInkWell {
            objectName: "unknownFigureRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            implicitWidth: retryText.implicitWidth
            implicitHeight: retryText.implicitHeight
            hasAction: !root.isBusy
            onTapped: root.retryTapped()
            Accessible.role: Accessible.Button
            Accessible.name: retryText.text
            Accessible.onPressAction: {
                if (!root.isBusy)
                    root.retryTapped()
            }

            StyledText {
                id: retryText

                text: root.isBusy ? L10n.tr2("Загрузка…", "Loading…") : L10n.tr2("Повторить", "Retry")
                textStyle: Theme.text.text14Bold
                color: Theme.foreground.amber
            }
        }
    }
}
