import QtQuick
import Tervane.Billing
import Tervane.Shell

// The side panel's content for the balance entry on the desktop: the balance card with "Top up".
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property BalanceStore store: root.scope ? root.scope.stores.balanceStore : null
    readonly property NavigationService navigation: root.scope ? root.scope.stores.navigation : null

    objectName: "balanceHeaderWidget"

    BalanceWidget {
        width: parent.width
        visible: root.store !== null
        store: root.store
        showTopUp: true
        onTopUpTapped: root.navigation.pushNested(root.routeEntry.path, Paths.payment, Paths.subscriptions)
    }
}
