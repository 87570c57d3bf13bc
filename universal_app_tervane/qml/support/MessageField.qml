import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Support

// The message of the new ticket: a label and a field exactly eight lines tall.
Column {
    id: root

    required property TicketsStore store

    objectName: "messageField"

    CreateTicketLabel {
        width: parent.width
        text: L10n.tr2("Сообщение", "Message")
    }

    DefaultTextField {
        objectName: "ticketMessageField"
        width: parent.width
        accessibleName: L10n.tr2("Сообщение", "Message")
        minLines: 8
        maxLines: 8
        autoHeight: true
        contentPadding: ({ left: Theme.spacing.s20, top: Theme.spacing.s12, right: Theme.spacing.s20, bottom: Theme.spacing.s12 })
        text: root.store.messageControllerText
        onEdited: text => root.store.messageControllerText = text
    }
}
