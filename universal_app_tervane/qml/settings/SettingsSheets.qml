import QtQuick
import Tervane.Settings
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// Opens the account sheets and dialog of the settings pages: the sign-out question as a bottom
// sheet, the account deletion through the adaptive panel sheet (over the whole window on the
// desktop), and the e-mail-sent dialog in place of the deletion sheet; a tap outside that dialog
// does not close it.
QtObject {
    id: root

    property SettingsStore store: null
    property NavigationService navigation: null
    // The root view: showAdaptivePanelBottomSheet; without it sheets open as bottom sheets.
    property RootView rootView: null

    readonly property Component logOutSheet: Component {
        LogOutConfirmationSheet {}
    }
    // Made from its address: the sheet names this type, and QML refuses a type that holds a
    // document naming it back.
    readonly property Component deletionSheet: Qt.createComponent("AccountDeletionConfirmationSheet.qml")
    readonly property Component emailSentDialog: Component {
        AccountDeletionEmailSentDialog {}
    }

    function openLogOut(): void {
        if (root.navigation && root.store)
            root.navigation.showBottomSheet(root.logOutSheet, { store: root.store, navigation: root.navigation })
    }

    function openAccountDeletion(): void {
        if (!root.navigation || !root.store)
            return
        const properties = { store: root.store, navigation: root.navigation, sheets: root }
        if (root.rootView)
            root.rootView.showAdaptivePanelBottomSheet(root.deletionSheet, properties)
        else
            root.navigation.showBottomSheet(root.deletionSheet, properties)
    }

    function replaceDeletionSheetByEmailSent(): void {
        root.navigation.pop()
        root.navigation.showAlertDialog(root.emailSentDialog, { store: root.store, navigation: root.navigation }, false)
    }
}
