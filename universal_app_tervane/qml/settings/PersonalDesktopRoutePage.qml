import QtQuick
import Tervane.Settings
import Tervane.Shell

// The side panel of the desktop profile entry: the personal cabinet over the main shell's
// settings and balance stores.
Item {
    id: root

    required property var routeEntry
    required property ShellScope scope

    readonly property QtObject store: root.scope ? root.scope.lookup("SettingsStore") : null
    readonly property QtObject navigation: root.scope ? root.scope.lookup("NavigationService") : null
    readonly property QtObject router: root.scope ? root.scope.lookup("Router") : null

    objectName: "personalDesktopRoutePage"

    SettingsSheets {
        id: sheets

        store: root.store
        navigation: root.navigation
        rootView: root.scope ? root.scope.lookup("RootView") : null
    }

    Loader {
        anchors.fill: parent
        active: root.store !== null
        sourceComponent: PersonalDesktopScreen {
            store: root.store
            balanceStore: root.scope.lookup("BalanceStore")
            logoStoreFactory: root.scope.lookup("LogoStoreFactory")
            debugStore: root.scope.lookup("DebugStore")
            navigation: root.navigation
            // The page the main area shows: the rows open theirs from it.
            location: root.router ? root.router.location : root.routeEntry.path
            onLogOutRequested: sheets.openLogOut()
            onDeleteAccountRequested: sheets.openAccountDeletion()
        }
    }
}
