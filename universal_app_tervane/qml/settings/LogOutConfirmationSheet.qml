import QtQuick
import Tervane.Controls

// "Do you want to log out?": "Yes" closes the sheet, then signs out; "No" only closes it.
ConfirmationSheetContent {
    id: root

    required property QtObject store
    required property QtObject navigation

    objectName: "logOutSheet"
    question: L10n.tr2("Хотите выйти?", "Do you want to log out?")
    onYes: {
        const store = root.store
        root.navigation.pop()
        store.logOutRequest()
    }
    onNo: root.navigation.pop()
}
