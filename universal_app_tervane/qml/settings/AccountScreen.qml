import QtQuick
import Tervane.Controls
import Tervane.Settings
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// "/account": the account's e-mail and the way to the password change; on phones also the
// balance, "Log out" in the app bar and "Delete account" floating at the bottom (the desktop
// cabinet offers those two). The user is asked for each time the page is built without an e-mail.
SettingsPageFrame {
    id: root

    required property SettingsStore store
    // The balance row's text on phones ("$" and the balance).
    property string balanceText: ""

    signal changePasswordRequested()
    signal logOutRequested()
    signal deleteAccountRequested()

    objectName: "accountScreen"
    title: L10n.tr2("Аккаунт", "Account")
    desktopGlass: false
    trailing: Component {
        CustomInkWell {
            objectName: "accountLogOut"
            implicitWidth: logOutText.implicitWidth
            implicitHeight: logOutText.implicitHeight
            onTapped: root.logOutRequested()
            Accessible.role: Accessible.Button
            Accessible.name: logOutText.text
            Accessible.onPressAction: root.logOutRequested()

            StyledText {
                id: logOutText

                text: L10n.tr2("Выйти", "Log out")
                textStyle: Theme.text.text14Bold
                color: Theme.foreground.amber
            }
        }
    }
    pageContent: Item {
        LoadingIndicator {
            objectName: "accountLoading"
            anchors.centerIn: parent
            visible: root.store.isLoadingUser
            size: 32
        }

        Flickable {
            anchors.fill: parent
            anchors.leftMargin: FormFactor.isDesktop ? 0 : Theme.spacing.s16
            anchors.rightMargin: FormFactor.isDesktop ? 0 : Theme.spacing.s16
            visible: !root.store.isLoadingUser
            contentHeight: details.implicitHeight + 100
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: details

                y: FormFactor.isDesktop ? 0 : 16
                width: parent.width
                spacing: Theme.spacing.s2

                StyledText {
                    objectName: "accountHeading"
                    visible: FormFactor.isPhone
                    text: L10n.tr2("Данные аккаунта", "Account details")
                    textStyle: Theme.text.text16Bold
                    bottomPadding: Theme.spacing.s10
                }

                AccountInfoRow {
                    objectName: "accountLoginRow"
                    width: parent.width
                    label: L10n.tr2("Логин", "Login")
                    value: root.store.user.email
                }

                // The account could not be loaded: its e-mail is unknown, not blank.
                UnknownFigure {
                    objectName: "accountUserUnknown"
                    width: parent.width
                    height: visible ? implicitHeight + Theme.spacing.s20 : 0
                    visible: root.store.isUserLoadFailed && root.store.user.email === ""
                    isFailed: true
                    isBusy: root.store.isLoadingUser
                    message: L10n.tr2("Не удалось загрузить данные аккаунта", "Could not load the account details")
                    onRetryTapped: root.store.fetchUser()
                }

                AccountInfoRow {
                    objectName: "accountBalanceRow"
                    width: parent.width
                    visible: FormFactor.isPhone
                    label: L10n.tr2("Баланс", "Balance")
                    value: root.balanceText
                }

                Item {
                    width: 1
                    height: 18
                }

                DefaultTextButtonWidget {
                    objectName: "changePasswordButton"
                    width: parent.width
                    text: L10n.tr2("Сменить пароль", "Change password")
                    type: ButtonType.quaternary
                    onTapped: root.changePasswordRequested()
                }
            }
        }

        DefaultTextButtonWidget {
            objectName: "deleteAccountButton"
            visible: FormFactor.isPhone && !root.store.isLoadingUser
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.spacing.s16
            width: parent.width - 32
            text: L10n.tr2("Удалить аккаунт", "Delete account")
            type: ButtonType.destructive
            onTapped: root.deleteAccountRequested()
        }
    }

    Component.onCompleted: {
        if (root.store.user.email === "")
            root.store.fetchUser()
    }
}
