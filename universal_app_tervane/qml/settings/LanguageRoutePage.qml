import QtQuick
import Tervane.Settings
import Tervane.Shell

// The page of "/language", over the root language store. Back pops the main navigator.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property SettingsAreaStores areaStores: SettingsAreaStores { scope: root.scope; requireAll: true }
    readonly property LocaleStore localeStore: root.areaStores.localeStore
    readonly property NavigationService navigation: root.scope.requiredStores.navigation

    objectName: "languageRoutePage"

    LanguageScreen {
        anchors.fill: parent
        localeStore: root.localeStore
        onBackTapped: root.navigation.pop()
    }
}
