import QtQuick
import Tervane.Shell
import Tervane.Support

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The desktop side panel of the support entry over the main shell's tickets store. Tickets need
// an account: a guest gets the notice with "Log in", and the tickets store (whose creation asks
// the server for the list) is never looked up.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property SupportAreaStores areaStores: SupportAreaStores { scope: root.scope }
    readonly property SessionService session: root.scope ? root.scope.stores.session : null
    readonly property bool isSignedIn: root.session !== null && root.session.isAuthenticated
    readonly property bool isGuest: root.session !== null && root.session.isGuest
    readonly property TicketsStore store: root.scope && root.isSignedIn ? root.areaStores.ticketsStore : null
    readonly property NavigationService navigation: root.scope ? root.scope.stores.navigation : null

    objectName: "ticketsPanelRoutePage"

    Loader {
        anchors.fill: parent
        active: root.store !== null
        sourceComponent: DesktopTicketsPanel {
            store: root.store
        }
    }

    Loader {
        width: parent.width
        active: root.isGuest
        sourceComponent: GuestSupportNotice {
            onLogInTapped: root.navigation.pushReplacement(Paths.login)
        }
    }
}
