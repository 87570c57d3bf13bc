pragma ComponentBehavior: Bound
import QtQuick
import Tervane.Controls
import Tervane.Settings
import Tervane.Shell

// The desktop personal cabinet (the side panel of the profile entry): the balance card, the
// cabinet's rows and, at the bottom, the version line. "History of operations" and "Profile" open
// their pages; "Log out" and "Delete account" ask first.
Item {
    id: root

    required property SettingsStore store
    // The balance store: currentBalance.balance.hundredths.
    property BalanceStore balanceStore: null
    property LogoStoreFactory logoStoreFactory: null
    property DebugStore debugStore: null
    property NavigationService navigation: null
    property string location: Paths.operations

    signal logOutRequested()
    signal deleteAccountRequested()

    objectName: "personalDesktopScreen"

    Column {
        id: cabinetColumn

        width: parent.width

        BalanceBlock {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 296
            visible: root.balanceStore !== null
            // Billing's records come from a library that gives qmllint no type data.
            balanceHundredths: root.balanceStore ? root.balanceStore.currentBalance.balance.hundredths : 0 // qmllint disable type
            isLoaded: root.balanceStore !== null && root.balanceStore.isBalanceLoaded
            isFailed: root.balanceStore !== null && root.balanceStore.isBalanceLoadFailed
            isBusy: root.balanceStore !== null && root.balanceStore.isLoadingBalance
            onRetryTapped: root.balanceStore.retryBalance()
            Component.onCompleted: {
                if (root.balanceStore)
                    root.balanceStore.reloadFailed()
            }
            onTopUpTapped: {
                root.store.clearSelectedPersonalBlock()
                // Always the operations' payment page, whatever the main area shows ("/account",
                // "/account/change_password" or a payment page already).
                if (root.navigation)
                    root.navigation.go(Paths.operations + Paths.payment)
            }
        }

        Item {
            width: 1
            height: root.balanceStore !== null ? 40 : 0
        }

        Repeater {
            model: root.store.visiblePersonalBlocks

            Column {
                id: rowCell

                required property var modelData
                required property int index

                width: cabinetColumn.width

                PersonalBlockRow {
                    id: personalRow

                    width: parent.width
                    store: root.store
                    row: rowCell.modelData
                    isFirst: rowCell.index === 0
                    isLast: rowCell.index === root.store.visiblePersonalBlocks.length - 1
                    onTapped: {
                        if (personalRow.row === Bloks.PersonalDesktopSettings.logout)
                            root.logOutRequested()
                        else if (personalRow.row === Bloks.PersonalDesktopSettings.deleteAccount)
                            root.deleteAccountRequested()
                        else
                            root.store.openSelectedPersonalBlocks(root.location, personalRow.row)
                    }
                }

                Item {
                    width: parent.width
                    height: rowCell.index === root.store.visiblePersonalBlocks.length - 1 ? 0 : 1
                }
            }
        }
    }

    VersionWidget {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width
        store: root.store
        logoStoreFactory: root.logoStoreFactory
        debugStore: root.debugStore
        navigation: root.navigation
    }
}
