import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Shop

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The page of "/countries" (desktop) and "/create_order/countries": the country picker of the
// product being ordered.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property ShopAreaStores areaStores: ShopAreaStores { scope: root.scope }
    readonly property SubscriptionsStore store: root.scope ? root.areaStores.subscriptionsStore : null
    readonly property DirectoryStore directoryStore: root.scope ? root.scope.stores.directoryStore : null
    readonly property NavigationService navigation: root.scope ? root.scope.stores.navigation : null

    objectName: "countriesRoutePage"

    Loader {
        anchors.fill: parent
        active: root.store !== null
        sourceComponent: CountriesScreen {
            store: root.store
            directoryStore: root.directoryStore
            navigation: root.navigation
        }
    }
}
