import QtQuick
import Tervane.Settings
import Tervane.Shell

// The page of "/account", over the main shell's settings store: the password change nests under
// it, and the sign-out and deletion questions open from it. Back pops the main navigator.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property SettingsStore store: root.scope.requiredStores.settingsStore
    readonly property NavigationService navigation: root.scope.requiredStores.navigation
    readonly property RootView rootView: root.scope.requiredStores.rootView
    // The balance row on phones; empty while billing provides no store.
    readonly property BalanceStore balanceStore: root.scope.stores.balanceStore

    objectName: "accountRoutePage"

    SettingsSheets {
        id: sheets

        store: root.store
        navigation: root.navigation
        rootView: root.rootView
    }

    AccountScreen {
        anchors.fill: parent
        store: root.store
        // Billing's records come from a library that gives qmllint no type data.
        // A balance that is not known is never shown as a figure; opening the page asks again.
        balanceText: root.balanceStore === null ? ""
                     : root.balanceStore.isBalanceLoaded ? "$" + root.balanceStore.currentBalance.balance.text // qmllint disable type
                     : root.balanceStore.isBalanceLoadFailed ? L10n.tr2("Не удалось загрузить", "Could not load")
                     : L10n.tr2("Загрузка…", "Loading…")
        Component.onCompleted: {
            if (root.balanceStore)
                root.balanceStore.reloadFailed()
        }
        onBackTapped: root.navigation.pop()
        onChangePasswordRequested: root.navigation.push(root.routeEntry.path + Paths.changePassword)
        onLogOutRequested: sheets.openLogOut()
        onDeleteAccountRequested: sheets.openAccountDeletion()
    }
}
