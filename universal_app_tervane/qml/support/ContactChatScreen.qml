import QtQuick
import Tervane.Shell
import Tervane.Support

// The support tab: the ticket workspace on the desktop, the vendor's chat on phones.
AdaptiveScreen {
    id: root

    property QtObject ticketsStore: null
    property QtObject directoryStore: null
    property QtObject settingsStore: null
    property QtObject sheetHost: null
    property QtObject navigation: null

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
