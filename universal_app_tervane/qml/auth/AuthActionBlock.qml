import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Auth

// Under the sign-in and registration forms: the link to the other form, the main button and,
// for someone who is not a guest yet, the way into guest mode.
Column {
    id: root

    required property AuthStore store
    required property bool isLogin

    objectName: "authActionBlock"
    spacing: Theme.spacing.s16

    Item {
        width: root.width
        height: switchRow.implicitHeight

        Row {
            id: switchRow

            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spacing.s4

            StyledText {
                text: root.isLogin ? L10n.tr2("Нет аккаунта?", "Don't have an account?")
                                   : L10n.tr2("Уже есть аккаунт?", "Already have an account?")
                textStyle: Theme.text.tight14Regular
                color: Theme.foreground.secondary
            }

            CustomInkWell {
                objectName: "switchFormLink"
                width: switchText.implicitWidth
                height: switchText.implicitHeight
                onTapped: {
                    root.forceActiveFocus()
                    root.store.changeAuthFlow(root.isLogin ? AuthFlows.VariationAuthFlowScreen.registration
                                                          : AuthFlows.VariationAuthFlowScreen.login)
                }
                Accessible.role: Accessible.Link
                Accessible.name: switchText.text
                Accessible.onPressAction: tapped()

                StyledText {
                    id: switchText

                    text: root.isLogin ? L10n.tr2("Регистрация", "Registration")
                                       : L10n.tr2("Авторизация", "Authorization")
                    textStyle: Theme.text.tight14SemiBold
                    font.underline: true
                }
            }
        }
    }

    DefaultTextButtonWidget {
        objectName: "mainAuthButton"
        width: root.width
        type: ButtonType.primary
        text: root.isLogin ? L10n.tr2("Войти", "Log in") : L10n.tr2("Зарегистрироваться", "Sign up")
        isLoading: root.store.isLoading
        onTapped: {
            if (root.isLogin)
                root.store.verificationLoginParameters()
            else
                root.store.verificationRegistrationParameters(L10n.language)
        }
    }

    Item {
        width: root.width
        height: guestText.implicitHeight
        visible: !root.store.isGuest

        CustomInkWell {
            objectName: "guestModeLink"
            anchors.horizontalCenter: parent.horizontalCenter
            width: guestText.implicitWidth
            height: guestText.implicitHeight
            onTapped: root.store.enterGuestMode()
            Accessible.role: Accessible.Link
            Accessible.name: guestText.text
            Accessible.onPressAction: tapped()

            StyledText {
                id: guestText

                text: L10n.tr2("Использовать свои прокси", "Use your own proxies")
                textStyle: Theme.text.tight14SemiBold
                color: Theme.foreground.accent
            }
        }
    }
}
