import QtQuick
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The page of "/home" and "/home_desktop": the connect tab over the main shell's proxy state.
// On the desktop the proxy list and the local-proxy form open in the side panel; on phones they
// are pages nested under "/home".
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property ProxyStore store: root.scope ? root.scope.stores.proxyStore : null
    readonly property DirectoryStore directoryStore: root.scope ? root.scope.stores.directoryStore : null
    readonly property MainStore mainStore: root.scope ? root.scope.stores.mainStore : null
    readonly property NavigationService navigation: root.scope ? root.scope.stores.navigation : null
    readonly property PanelNavigator panel: root.scope ? root.scope.stores.panel : null
    readonly property DebugStore debugStore: root.scope ? root.scope.stores.debugStore : null
    readonly property LogoStoreFactory logoStoreFactory: root.scope ? root.scope.stores.logoStoreFactory : null

    objectName: "homeRoutePage"

    Loader {
        anchors.fill: parent
        active: root.store !== null
        sourceComponent: HomeScreen {
            store: root.store
            directoryStore: root.directoryStore
            debugStore: root.debugStore
            navigation: root.navigation
            logoStoreFactory: root.logoStoreFactory
            onOpenProxyList: {
                if (FormFactor.isDesktop)
                    root.panel.open(Paths.myProxy)
                else
                    root.navigation.pushNested(root.routeEntry.path, Paths.myProxy, Paths.home)
            }
            onOpenLocalProxyForm: {
                if (FormFactor.isDesktop)
                    root.panel.open(Paths.localProxyForm)
                else
                    root.navigation.pushNested(root.routeEntry.path, Paths.myProxy + Paths.localProxyForm, Paths.home)
            }
            onOpenBuying: root.mainStore.switchTab(1, Paths.subscriptions)
        }
    }
}
