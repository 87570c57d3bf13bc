import QtQuick
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The page of "/my_proxy", on phones and as the desktop side panel's first page: the proxy list
// over the main shell's proxy state.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property ProxyStore store: root.scope ? root.scope.stores.proxyStore : null
    readonly property DirectoryStore directoryStore: root.scope ? root.scope.stores.directoryStore : null
    readonly property MainStore mainStore: root.scope ? root.scope.stores.mainStore : null
    readonly property NavigationService navigation: root.scope ? root.scope.stores.navigation : null
    readonly property PanelNavigator panel: root.scope ? root.scope.stores.panel : null

    objectName: "myProxyRoutePage"

    Loader {
        anchors.fill: parent
        active: root.store !== null
        sourceComponent: MyProxyScreen {
            store: root.store
            directoryStore: root.directoryStore
            panel: root.panel
            navigation: root.navigation
            location: root.routeEntry.path
            onOpenLink: url => {
                if (root.mainStore)
                    root.mainStore.openExternalUrl(url)
            }
        }
    }
}
