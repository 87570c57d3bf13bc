import QtQuick
import Tervane.Settings
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The page of "/check_speed".
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property SettingsStore settingsStore: root.scope ? root.scope.stores.settingsStore : null
    readonly property ProxyStore proxyStore: root.scope ? root.scope.stores.proxyStore : null
    readonly property DirectoryStore directoryStore: root.scope ? root.scope.stores.directoryStore : null
    readonly property NavigationService navigation: root.scope ? root.scope.stores.navigation : null

    objectName: "checkSpeedRoutePage"

    Loader {
        anchors.fill: parent
        active: root.settingsStore !== null && root.proxyStore !== null
        sourceComponent: CheckSpeedScreen {
            proxyStore: root.proxyStore
            settingsStore: root.settingsStore
            countries: root.directoryStore ? root.directoryStore.countriesList : null
            location: root.routeEntry.path
            onBackTapped: if (root.navigation) root.navigation.pop()
            onFilterTapped: if (root.navigation) root.navigation.pushNested(root.routeEntry.path, Paths.filter, Paths.home)
        }
    }
}
