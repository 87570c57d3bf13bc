import QtQuick
import Tervane.Billing
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The page of every ".../payment" route.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property BalanceStore store: root.scope ? root.scope.stores.balanceStore : null
    readonly property NavigationService navigation: root.scope ? root.scope.stores.navigation : null

    objectName: "paymentRoutePage"

    Loader {
        anchors.fill: parent
        active: root.store !== null && root.navigation !== null
        sourceComponent: PaymentScreen {
            store: root.store
            navigation: root.navigation
            location: root.routeEntry.path
        }
    }
}
