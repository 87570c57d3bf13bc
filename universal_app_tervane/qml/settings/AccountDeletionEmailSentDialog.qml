import QtQuick
import Tervane.Controls
import Tervane.Shell

// The deletion mail went out and the session has ended: "Open email" closes the dialog and opens
// the mail client; however the dialog closes, the sign-in page follows.
BaseAlertDialogs {
    id: root

    required property SettingsStore store
    required property NavigationService navigation

    objectName: "accountDeletionEmailSentDialog"
    title: L10n.tr2("Письмо отправлено", "Email sent")
    description: L10n.tr2("Мы отправили письмо на ваш email. Перейдите по ссылке из письма для завершения действия.",
                          "We sent an email to your address. Follow the link in the email to complete the action.")
    actionText: L10n.tr2("Перейти на почту", "Open email")
    hasAction: true
    // "Open email" leads to the sign-in page itself, after the mail client.
    property bool _actionTaken: false

    onAction: {
        const store = root.store
        root._actionTaken = true
        root.navigation.pop()
        store.openEmailAfterAccountDeletion()
    }

    Component.onDestruction: {
        if (!root._actionTaken && root.store)
            root.store.leaveAfterAccountDeletion()
    }
}
