import QtQuick
import Tervane.Shell
import Tervane.Support

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The page of "/faq" over the root's directory store; links in answers open in the browser
// through the main store, which accepts only safe schemes.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property DirectoryStore directoryStore: root.scope ? root.scope.stores.directoryStore : null
    readonly property SettingsStore settingsStore: root.scope ? root.scope.stores.settingsStore : null
    readonly property MainStore mainStore: root.scope ? root.scope.stores.mainStore : null
    readonly property NavigationService navigation: root.scope ? root.scope.stores.navigation : null

    objectName: "faqRoutePage"

    Loader {
        anchors.fill: parent
        active: root.directoryStore !== null && root.navigation !== null
        sourceComponent: FAQScreen {
            directoryStore: root.directoryStore
            settingsStore: root.settingsStore
            navigation: root.navigation
            location: root.routeEntry.path
            onOpenLink: url => {
                if (root.mainStore)
                    root.mainStore.openExternalUrl(url)
            }
        }
    }
}
