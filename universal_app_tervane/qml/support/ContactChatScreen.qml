import QtQuick
import Tervane.Shell
import Tervane.Support

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The support tab: the ticket workspace on the desktop, the vendor's chat on phones.
AdaptiveScreen {
    id: root

    property TicketsStore ticketsStore: null
    property DirectoryStore directoryStore: null
    property SettingsStore settingsStore: null
    property RootView sheetHost: null
    property NavigationService navigation: null

    objectName: "contactChatScreen"

    desktop: Component {
        DesktopTicketWorkspaceScreen {
            store: root.ticketsStore
            sheetHost: root.sheetHost
            navigation: root.navigation
        }
    }
    phone: Component {
        MobileContactChatScreen {
            directoryStore: root.directoryStore
            settingsStore: root.settingsStore
        }
    }
}
