import QtQuick
import Tervane.Proxy
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The page of "/about_proxy": a route nested under "/my_proxy" on phones, a page of the side
// panel's navigator on the desktop (its back pops the panel).
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property ProxyStore store: root.scope ? root.scope.stores.proxyStore : null
    readonly property bool inPanel: root.routeEntry.path === Paths.aboutProxy
    readonly property NavigationService navigation: root.scope ? root.scope.stores.navigation : null
    readonly property PanelNavigator panel: root.scope ? root.scope.stores.panel : null

    objectName: "aboutProxyRoutePage"

    Loader {
        anchors.fill: parent
        active: root.store !== null
        sourceComponent: AboutProxyScreen {
            store: root.store
            settingsStore: root.scope.stores.settingsStore
            directoryStore: root.scope.stores.directoryStore
            navigation: root.navigation
            // The side panel has no nested routes: there the result opens as the checker's own.
            location: root.inPanel ? Paths.checkProxy : root.routeEntry.path
            inPanel: root.inPanel
            onBackTapped: {
                if (root.inPanel)
                    root.panel.pop()
                else
                    root.navigation.pop()
            }
        }
    }
}
