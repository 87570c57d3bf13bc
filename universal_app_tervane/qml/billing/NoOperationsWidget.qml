import QtQuick
import Tervane.Controls

// The notice shown while the account has no operations (also while the first page loads).
Rectangle {
    id: root

    objectName: "noOperationsWidget"
    implicitHeight: column.implicitHeight + 40
    radius: Theme.radius.r14
    color: Theme.background.accentTint

    Column {
        id: column

        x: 20
        y: 20
        width: parent.width - 40
        spacing: Theme.spacing.s8

        StyledText {
            objectName: "noOperationsTitle"
            width: parent.width
            wrapMode: Text.Wrap
            text: L10n.tr2("Нет ни одной операции", "No operations")
            textStyle: Theme.text.text16Bold
            color: Theme.foreground.accent
        }
        StyledText {
            objectName: "noOperationsText"
            width: parent.width
            wrapMode: Text.Wrap
            text: L10n.tr2("На данный момент вы не совершали никаких операций или операция в обработке.",
                           "You haven't made any operations yet, or an operation is being processed.")
            textStyle: Theme.text.text14Regular
            color: Theme.foreground.primary
        }
    }
}
