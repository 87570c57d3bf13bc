import QtQuick
import Tervane.Settings
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The page of "/check_proxy".
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property SettingsStore settingsStore: root.scope ? root.scope.stores.settingsStore : null
    readonly property NavigationService navigation: root.scope ? root.scope.stores.navigation : null

    objectName: "checkProxyRoutePage"

    Loader {
        anchors.fill: parent
        active: root.settingsStore !== null
        sourceComponent: CheckProxyScreen {
            settingsStore: root.settingsStore
            location: root.routeEntry.path
            onBackTapped: if (root.navigation) root.navigation.pop()
        }
    }
}
