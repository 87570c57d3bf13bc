import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Shop

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The page of "/orders" (phones) and "/orders_desktop": the orders tab over the main shell's
// orders state.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property OrdersStore store: root.scope ? root.scope.stores.ordersStore : null
    readonly property DirectoryStore directoryStore: root.scope ? root.scope.stores.directoryStore : null
    readonly property MainStore mainStore: root.scope ? root.scope.stores.mainStore : null
    readonly property NavigationService navigation: root.scope ? root.scope.stores.navigation : null

    objectName: "ordersRoutePage"

    Loader {
        anchors.fill: parent
        active: root.store !== null
        sourceComponent: OrdersScreen {
            store: root.store
            mainStore: root.mainStore
            navigation: root.navigation
            countries: root.directoryStore ? root.directoryStore.countriesList : null
        }
    }
}
