import QtQuick
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The phone's "/action" page under "/my_proxy": the bulk action screen for the action and period
// the push carried ("type" and "period"; change of type and no period when absent).
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property ProxyStore store: root.scope ? root.scope.stores.proxyStore : null
    readonly property var extra: root.routeEntry.extra ? root.routeEntry.extra : ({})

    objectName: "actionProxyRoutePage"

    Loader {
        anchors.fill: parent
        active: root.store !== null
        sourceComponent: ActionProxyScreen {
            store: root.store
            type: ProxyListFormat.actionFromName(root.extra.type)
            period: root.extra.period ? root.extra.period : 0
            directoryStore: root.scope.stores.directoryStore
            panel: root.scope.stores.panel
            navigation: root.scope.stores.navigation
        }
    }
}
