import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Splash

// The first screen while the splash flow decides where to go: the logo, and under it what stops
// the flow when the stored secrets cannot be read (the keyring locked or missing), with a retry
// and the deliberate start afresh, or when no server answered a signed-in start, with a retry.
MainScaffoldScreen {
    id: root

    // LogoStoreFactory, DebugStore and NavigationService: the logo's developer dialog.
    property LogoStoreFactory logoStoreFactory: null
    property DebugStore debugStore: null
    property NavigationService navigation: null
    // The splash flow; none in views that show only the logo.
    property SplashStore store: null

    readonly property string keyringProblem: root.store ? root.store.keyringProblem : ""
    readonly property bool serverCheckFailed: root.store !== null && root.store.isServerCheckFailed
    readonly property bool refreshFailed: root.store !== null && root.store.isRefreshFailed

    objectName: "splashView"

    Column {
        id: column

        width: FormFactor.isDesktop ? Math.min(376, root.width - 32) : root.width - 32
        anchors.centerIn: parent
        spacing: Theme.spacing.s20

        LogoWidget {
            anchors.horizontalCenter: parent.horizontalCenter
            logoWidth: FormFactor.isDesktop ? 275 : 200
            logoStoreFactory: root.logoStoreFactory
            debugStore: root.debugStore
            navigation: root.navigation
        }

        Column {
            objectName: "keyringMessage"
            width: column.width
            spacing: Theme.spacing.s12
            visible: root.keyringProblem !== ""

            StyledText {
                objectName: "keyringMessageText"
                width: parent.width
                text: root.keyringProblem === "locked"
                      ? L10n.tr2("Связка ключей заблокирована, поэтому сохранённый вход и пароли прочитать нельзя. "
                                 + "Разблокируйте её и нажмите «Повторить».",
                                 "The keyring is locked, so the saved sign-in and passwords cannot be read. "
                                 + "Unlock it and press Retry.")
                      : root.keyringProblem === "damaged"
                      ? L10n.tr2("Ключ к сохранённому входу и паролям повреждён, и прочитать их нельзя. Ничего не "
                                 + "удалено: восстановите ключ из резервной копии и нажмите «Повторить».",
                                 "The key to the saved sign-in and passwords is damaged, so they cannot be read. "
                                 + "Nothing was deleted: restore the key from a backup and press Retry.")
                      : L10n.tr2("Связка ключей недоступна, поэтому сохранённый вход и пароли прочитать нельзя. "
                                 + "Запустите службу паролей рабочего стола и нажмите «Повторить».",
                                 "The keyring is missing, so the saved sign-in and passwords cannot be read. "
                                 + "Start the desktop's password service and press Retry.")
                textStyle: Theme.text.tight14Regular
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }

            DefaultTextButtonWidget {
                objectName: "keyringRetryButton"
                width: parent.width
                type: ButtonType.primary
                text: L10n.tr2("Повторить", "Retry")
                isLoading: root.store !== null && root.store.isKeyringBusy
                onTapped: root.store.onRetryKeyring()
            }

            DefaultTextButtonWidget {
                objectName: "keyringStartAfreshButton"
                width: parent.width
                type: ButtonType.secondary
                text: L10n.tr2("Выйти и начать заново", "Sign out and start afresh")
                isDisabled: root.store !== null && root.store.isKeyringBusy
                onTapped: root.store.onStartAfresh()
            }

            StyledText {
                width: parent.width
                text: root.keyringProblem === "damaged"
                      ? L10n.tr2("Начать заново — значит удалить сохранённый вход и пароли локальных прокси. "
                                 + "Повреждённый ключ останется на месте.",
                                 "Starting afresh removes the saved sign-in and the passwords of local proxies. "
                                 + "The damaged key is left where it is.")
                      : L10n.tr2("Начать заново — значит удалить сохранённый вход и пароли локальных прокси.",
                                 "Starting afresh removes the saved sign-in and the passwords of local proxies.")
                textStyle: Theme.text.tight14Regular
                color: Theme.foreground.secondary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }

        Column {
            objectName: "serverCheckMessage"
            width: column.width
            spacing: Theme.spacing.s12
            visible: root.serverCheckFailed || root.refreshFailed

            StyledText {
                objectName: "serverCheckMessageText"
                width: parent.width
                text: root.refreshFailed
                      ? L10n.tr2("Не удалось обновить вход: сервер сейчас недоступен. Вы по-прежнему в аккаунте. "
                                 + "Проверьте подключение к интернету и нажмите «Повторить».",
                                 "The sign-in could not be renewed: the server is not available now. You are still signed in. "
                                 + "Check the internet connection and press Retry.")
                      : L10n.tr2("Сервер сейчас недоступен. Проверьте подключение к интернету и нажмите «Повторить».",
                                 "The server is not available now. Check the internet connection and press Retry.")
                textStyle: Theme.text.tight14Regular
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }

            DefaultTextButtonWidget {
                objectName: "serverCheckRetryButton"
                width: parent.width
                type: ButtonType.primary
                text: L10n.tr2("Повторить", "Retry")
                isLoading: root.store !== null && root.store.isCheckingServer
                onTapped: root.store.onRetryServerCheck()
            }
        }
    }
}
