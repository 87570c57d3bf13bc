import QtQuick
import Tervane.Settings
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The page of "/check_proxy/result_check_proxy" and "/my_proxy/about_proxy/result_check_proxy":
// the checker's results; the push's extra says whether they come with tabs.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property SettingsStore settingsStore: root.scope ? root.scope.stores.settingsStore : null
    readonly property NavigationService navigation: root.scope ? root.scope.stores.navigation : null
    readonly property var extra: root.routeEntry ? root.routeEntry.extra : undefined

    objectName: "resultCheckProxyRoutePage"

    Loader {
        anchors.fill: parent
        active: root.settingsStore !== null
        sourceComponent: ResultCheckProxyScreen {
            settingsStore: root.settingsStore
            withState: !!root.extra && root.extra.withState === true
            onBackTapped: if (root.navigation) root.navigation.pop()
        }
    }
}
