import QtQuick
import Tervane.Settings
import Tervane.Shell
import Tervane.Controls

// Asks the server for the account-deletion mail. When the mail went out, the sheet gives way to
// the e-mail-sent dialog; a failed request (reported by the request handler) leaves it open with
// "Yes" tappable again. Closed while the request runs, it leaves the store to open the sign-in
// page should the server accept the deletion.
ConfirmationSheetContent {
    id: root

    required property SettingsStore store
    required property NavigationService navigation
    // The SettingsSheets that opened this sheet: it shows the e-mail-sent dialog once this sheet
    // is closed.
    required property SettingsSheets sheets

    property bool _awaitingAnswer: false

    objectName: "accountDeletionSheet"
    question: L10n.tr2("Вы точно хотите удалить аккаунт?", "Are you sure you want to delete your account?")
    yesType: ButtonType.destructive
    isLoading: root.store.isDeletingAccount
    onYes: {
        root._awaitingAnswer = true
        root.store.deleteAccount()
    }
    onNo: root.navigation.pop()

    Component.onDestruction: {
        if (root._awaitingAnswer && root.store)
            root.store.leaveAfterAccountDeletion()
    }

    Connections {
        target: root.store

        function onIsDeletingAccountChanged(): void {
            if (root.store.isDeletingAccount || !root._awaitingAnswer)
                return
            root._awaitingAnswer = false
            if (root.store.isAccountDeletionEmailSent)
                root.sheets.replaceDeletionSheetByEmailSent()
        }
    }
}
