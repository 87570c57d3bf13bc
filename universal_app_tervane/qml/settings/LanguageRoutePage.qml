import QtQuick
import Tervane.Settings
import Tervane.Shell

// The page of "/language", over the root language store. Back pops the main navigator.
Item {
    id: root

    required property var routeEntry
    required property ShellScope scope

    readonly property QtObject localeStore: root.scope.require("LocaleStore")
    readonly property NavigationService navigation: root.scope.require("NavigationService")

    objectName: "languageRoutePage"

    LanguageScreen {
        anchors.fill: parent
        localeStore: root.localeStore
        onBackTapped: root.navigation.pop()
    }
}
