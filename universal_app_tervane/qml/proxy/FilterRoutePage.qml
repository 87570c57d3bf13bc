import QtQuick
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The page of "/filter", nested under "/my_proxy" and "/check_speed" on phones: the filter page
// over the main shell's proxy state, with the orders, tags, allowed addresses and countries its
// sections offer.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property ProxyStore store: root.scope ? root.scope.stores.proxyStore : null
    readonly property OrdersStore ordersStore: root.scope ? root.scope.stores.ordersStore : null
    readonly property SettingsStore settingsStore: root.scope ? root.scope.stores.settingsStore : null
    readonly property DirectoryStore directoryStore: root.scope ? root.scope.stores.directoryStore : null
    readonly property NavigationService navigation: root.scope ? root.scope.stores.navigation : null

    objectName: "filterRoutePage"

    Loader {
        anchors.fill: parent
        active: root.store !== null
        sourceComponent: FilterScreen {
            filterState: ProxyFilterState {
                proxyStore: root.store
            }
            proxyStore: root.store
            ordersStore: root.ordersStore
            settingsStore: root.settingsStore
            directoryStore: root.directoryStore
            navigation: root.navigation
        }
    }
}
