import QtQuick
import Tervane.Settings
import Tervane.Shell

// The page of "/type_proxy", over the main shell's settings store. Back pops the main navigator.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property SettingsStore store: root.scope.requiredStores.settingsStore
    readonly property NavigationService navigation: root.scope.requiredStores.navigation

    objectName: "typeProxyRoutePage"

    TypeProxyScreen {
        anchors.fill: parent
        store: root.store
        onBackTapped: root.navigation.pop()
    }
}
