import QtQuick
import Tervane.Settings
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The side panel of the desktop profile entry: the personal cabinet over the main shell's
// settings and balance stores.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property SettingsStore store: root.scope ? root.scope.stores.settingsStore : null
    readonly property NavigationService navigation: root.scope ? root.scope.stores.navigation : null
    readonly property Router router: root.scope ? root.scope.stores.router : null

    objectName: "personalDesktopRoutePage"

    SettingsSheets {
        id: sheets

        store: root.store
        navigation: root.navigation
        rootView: root.scope ? root.scope.stores.rootView : null
    }

    Loader {
        anchors.fill: parent
        active: root.store !== null
        sourceComponent: PersonalDesktopScreen {
            store: root.store
            balanceStore: root.scope.stores.balanceStore
            logoStoreFactory: root.scope.stores.logoStoreFactory
            debugStore: root.scope.stores.debugStore
            navigation: root.navigation
            // The page the main area shows: the rows open theirs from it.
            location: root.router ? root.router.location : root.routeEntry.path
            onLogOutRequested: sheets.openLogOut()
            onDeleteAccountRequested: sheets.openAccountDeletion()
        }
    }
}
