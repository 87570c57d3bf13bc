import QtQuick
import Tervane.Shell
import Tervane.Support

// The page of "/faq" over the root's directory store; links in answers open in the browser
// through the main store, which accepts only safe schemes.
Item {
    id: root

    required property var routeEntry
    required property ShellScope scope

    readonly property QtObject directoryStore: root.scope ? root.scope.lookup("DirectoryStore") : null
    readonly property QtObject settingsStore: root.scope ? root.scope.lookup("SettingsStore") : null
    readonly property QtObject mainStore: root.scope ? root.scope.lookup("MainStore") : null
    readonly property QtObject navigation: root.scope ? root.scope.lookup("NavigationService") : null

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
