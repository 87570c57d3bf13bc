import QtQuick
import Tervane.Controls

// The card shown in place of the ticket list when it has nothing to show.
Rectangle {
    id: root

    objectName: "emptyTickets"
    implicitHeight: column.implicitHeight
    radius: Theme.radius.r8
    color: Theme.background.accentTint

    Column {
        id: column

        x: 16
        width: parent.width - 32
        topPadding: Theme.spacing.s16
        bottomPadding: Theme.spacing.s16
        spacing: Theme.spacing.s6

        StyledText {
            objectName: "emptyTicketsTitle"
            width: parent.width
            text: L10n.tr2("Нет ни одного тикета", "No tickets")
            textStyle: Theme.text.text15Bold
            color: Theme.foreground.accent
            wrapMode: Text.Wrap
        }

        StyledText {
            objectName: "emptyTicketsText"
            width: parent.width
            text: L10n.tr2("На данный момент вы не обращались в службу поддержки за помощью.",
                           "You have not contacted support for help yet.")
            textStyle: Theme.text.text13Regular
            color: Theme.foreground.secondary
            wrapMode: Text.Wrap
        }
    }
}
