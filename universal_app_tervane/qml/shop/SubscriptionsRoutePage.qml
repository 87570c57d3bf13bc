import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Shop

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The product list over the main shell's buying state: the page of "/subsriptions" on phones
// and the desktop side panel of the buy tab.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property ShopAreaStores areaStores: ShopAreaStores { scope: root.scope }
    readonly property SubscriptionsStore store: root.scope ? root.areaStores.subscriptionsStore : null
    readonly property BalanceStore balanceStore: root.scope ? root.scope.stores.balanceStore : null
    readonly property NavigationService navigation: root.scope ? root.scope.stores.navigation : null

    objectName: "subscriptionsRoutePage"

    Loader {
        anchors.fill: parent
        active: root.store !== null
        sourceComponent: SubscriptionsScreen {
            store: root.store
            balanceStore: root.balanceStore
            navigation: root.navigation
            location: root.routeEntry.path
        }
    }
}
