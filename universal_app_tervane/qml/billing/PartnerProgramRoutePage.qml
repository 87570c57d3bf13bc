import QtQuick
import Tervane.Billing
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The page of "/partner_program". Its store is built (and starts loading) at the first lookup
// below the main shell.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property BillingAreaStores areaStores: BillingAreaStores { scope: root.scope }
    readonly property PartnerProgramStore store: root.scope ? root.areaStores.partnerProgramStore : null
    readonly property BalanceStore balanceStore: root.scope ? root.scope.stores.balanceStore : null
    readonly property NavigationService navigation: root.scope ? root.scope.stores.navigation : null

    objectName: "partnerProgramRoutePage"

    Loader {
        anchors.fill: parent
        active: root.store !== null
        sourceComponent: PartnerProgramScreen {
            store: root.store
            balanceStore: root.balanceStore
            navigation: root.navigation
        }
    }
}
