import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Shop

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The checkout over the main shell's buying state: the page of "/create_order", and on the
// desktop also the page of the buy tab.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property ShopAreaStores areaStores: ShopAreaStores { scope: root.scope }
    readonly property SubscriptionsStore store: root.scope ? root.areaStores.subscriptionsStore : null
    readonly property BalanceStore balanceStore: root.scope ? root.scope.stores.balanceStore : null
    readonly property SettingsStore settingsStore: root.scope ? root.scope.stores.settingsStore : null
    readonly property DirectoryStore directoryStore: root.scope ? root.scope.stores.directoryStore : null
    readonly property NavigationService navigation: root.scope ? root.scope.stores.navigation : null

    objectName: "createOrderRoutePage"

    Loader {
        anchors.fill: parent
        active: root.store !== null
        sourceComponent: CreateOrderScreen {
            store: root.store
            balanceStore: root.balanceStore
            settingsStore: root.settingsStore
            navigation: root.navigation
            countries: root.directoryStore ? root.directoryStore.countriesList : null
            location: root.routeEntry.path
        }
    }
}
