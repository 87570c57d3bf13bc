import QtQuick
import Tervane.Settings
import Tervane.Shell
import Tervane.Controls

// "Do you want to log out?": "Yes" closes the sheet, then signs out; "No" only closes it.
ConfirmationSheetContent {
    id: root

    required property SettingsStore store
    required property NavigationService navigation

    objectName: "logOutSheet"
    question: L10n.tr2("Хотите выйти?", "Do you want to log out?")
    onYes: {
        const store = root.store
        root.navigation.pop()
        store.logOutRequest()
    }
    onNo: root.navigation.pop()
}
