import QtQuick
import Tervane.Shell
import Tervane.Splash

// The page of "/splash": the logo while the splash shell's store runs the start-up checks.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property SplashAreaStores areaStores: SplashAreaStores { scope: root.scope; requireAll: true }
    readonly property NavigationService navigation: root.scope.requiredStores.navigation
    readonly property SplashStore store: root.areaStores.splashStore
    // LogoStoreFactory and DebugStore: the logo's developer dialog; none without developer mode.
    readonly property LogoStoreFactory logoStoreFactory: root.scope.stores.logoStoreFactory
    readonly property DebugStore debugStore: root.scope.stores.debugStore

    objectName: "splashRoutePage"

    SplashView {
        anchors.fill: parent
        logoStoreFactory: root.logoStoreFactory
        debugStore: root.debugStore
        navigation: root.navigation
        store: root.store
    }
}
