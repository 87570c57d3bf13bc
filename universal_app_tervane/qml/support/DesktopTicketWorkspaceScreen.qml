import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Support

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The desktop ticket workspace beside the ticket list: the new-ticket form, or the conversation of
// the ticket selected in the list.
Item {
    id: root

    required property TicketsStore store
    // Opens the department sheet (the root view on the desktop) and closes it (navigation).
    required property RootView sheetHost
    required property NavigationService navigation

    function openDepartmentSheet(): void {
        root.sheetHost.showAdaptivePanelBottomSheet(departmentSheet, { selectedDepartment: root.store.selectedDepartment })
    }

    objectName: "desktopTicketWorkspace"

    GlassPanel {
        anchors.fill: parent
        anchors.topMargin: Theme.spacing.s14
        anchors.bottomMargin: Theme.spacing.s14
        anchors.rightMargin: Theme.spacing.s20
        topRadius: 14
        bottomRadius: 14

        Loader {
            objectName: "workspaceContent"
            anchors.fill: parent
            sourceComponent: root.store.mode === SupportFormat.detailsMode ? chat : form
        }
    }

    Component {
        id: form

        CreateTicketView {
            store: root.store
            onOpenDepartmentSheet: root.openDepartmentSheet()
        }
    }

    Component {
        id: chat

        TicketChatView {
            store: root.store
            ticket: root.store.selectedTicket
        }
    }

    Component {
        id: departmentSheet

        DepartmentBottomSheet {
            departments: SupportFormat.ticketDepartments
            onChosen: department => {
                root.store.changeDepartment(department)
                root.navigation.pop()
            }
            onCancelled: root.navigation.pop()
        }
    }
}
