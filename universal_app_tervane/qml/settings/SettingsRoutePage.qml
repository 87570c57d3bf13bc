import QtQuick
import Tervane.Settings
import Tervane.Shell

// The page of the settings hub: "/settings", and the desktop side panel's settings content, over
// the main shell's settings store. Each setting opens on its own route.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property SettingsStore store: root.scope.requiredStores.settingsStore
    readonly property NavigationService navigation: root.scope.requiredStores.navigation
    // The version line's developer dialog; none without developer mode.
    readonly property LogoStoreFactory logoStoreFactory: root.scope.stores.logoStoreFactory
    readonly property DebugStore debugStore: root.scope.stores.debugStore

    objectName: "settingsRoutePage"

    SettingsScreen {
        anchors.fill: parent
        store: root.store
        logoStoreFactory: root.logoStoreFactory
        debugStore: root.debugStore
        navigation: root.navigation
        location: root.routeEntry.path
    }
}
