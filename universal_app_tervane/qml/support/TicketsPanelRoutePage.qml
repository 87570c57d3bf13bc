import QtQuick
import Tervane.Shell
import Tervane.Support

// The desktop side panel of the support entry over the main shell's tickets store.
Item {
    id: root

    required property var routeEntry
    required property ShellScope scope

    readonly property TicketsStore store: root.scope ? root.scope.stores.ticketsStore : null

    objectName: "ticketsPanelRoutePage"

    Loader {
        anchors.fill: parent
        active: root.store !== null
        sourceComponent: DesktopTicketsPanel {
            store: root.store
        }
    }
}
