import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Support

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The page of "/jivo_chat" over the main shell's stores. Only the desktop workspace needs the
// tickets store; looking it up builds it and starts loading the tickets, which need an account:
// a guest's workspace stays empty (the side panel tells why).
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property SupportAreaStores areaStores: SupportAreaStores { scope: root.scope }
    readonly property SessionService session: root.scope ? root.scope.stores.session : null
    readonly property bool isSignedIn: root.session !== null && root.session.isAuthenticated
    readonly property TicketsStore ticketsStore: root.scope && FormFactor.isDesktop && root.isSignedIn
                                                 ? root.areaStores.ticketsStore : null
    readonly property DirectoryStore directoryStore: root.scope ? root.scope.stores.directoryStore : null
    readonly property SettingsStore settingsStore: root.scope ? root.scope.stores.settingsStore : null
    readonly property RootView rootView: root.scope ? root.scope.stores.rootView : null
    readonly property NavigationService navigation: root.scope ? root.scope.stores.navigation : null

    objectName: "contactChatRoutePage"

    Loader {
        anchors.fill: parent
        active: FormFactor.isDesktop ? root.ticketsStore !== null : root.directoryStore !== null
        sourceComponent: ContactChatScreen {
            ticketsStore: root.ticketsStore
            directoryStore: root.directoryStore
            settingsStore: root.settingsStore
            sheetHost: root.rootView
            navigation: root.navigation
        }
    }
}
