import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Support

// The new-ticket form: subject, department, message and Send. The store checks the form, shows
// what is wrong and confirms a sent ticket.
Item {
    id: root

    required property TicketsStore store

    signal openDepartmentSheet()

    objectName: "createTicketView"

    CustomAppBar {
        id: bar

        objectName: "createTicketAppBar"
        width: parent.width
        title: L10n.tr2("Новый тикет", "New ticket")
    }

    Column {
        anchors.top: bar.bottom
        anchors.topMargin: Theme.spacing.s16
        x: 20
        width: parent.width - 40
        spacing: Theme.spacing.s16

        Column {
            width: parent.width

            CreateTicketLabel {
                width: parent.width
                text: L10n.tr2("Тема", "Subject")
            }

            DefaultTextField {
                objectName: "ticketSubjectField"
                width: parent.width
                accessibleName: L10n.tr2("Тема", "Subject")
                maxLines: 1
                text: root.store.titleControllerText
                onEdited: text => root.store.titleControllerText = text
            }
        }

        DepartmentWidget {
            width: parent.width
            store: root.store
            onOpenSheet: root.openDepartmentSheet()
        }

        MessageField {
            width: parent.width
            store: root.store
        }
    }

    DefaultTextButtonWidget {
        objectName: "createTicketSendButton"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spacing.s20
        x: 20
        width: parent.width - 40
        type: ButtonType.primary
        text: L10n.tr2("Отправить", "Send")
        isLoading: root.store.isLoadingCreateTicket
        onTapped: root.store.createTicket(L10n.language)
    }
}
