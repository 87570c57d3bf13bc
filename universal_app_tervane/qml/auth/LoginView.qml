import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Auth

// The sign-in form: e-mail and password, with the way to password recovery.
FormScroll {
    id: root

    required property AuthStore store

    objectName: "loginView"

    TitleWidget {
        width: root.width
        title: L10n.tr2("Авторизация", "Authorization")
    }

    DefaultTextField {
        objectName: "emailField"
        width: root.width
        label: "Email"
        hintText: L10n.tr2("Введите email", "Enter email")
        keyboardType: "email"
        text: root.store.emailControllerText
        errorText: root.store.errorMessageEmail
        onEdited: (text) => root.store.emailControllerText = text
        onSubmitted: root.store.verificationLoginParameters()
    }

    Column {
        width: root.width
        spacing: Theme.spacing.s8

        DefaultTextField {
            id: passwordField

            objectName: "passwordField"
            width: parent.width
            label: L10n.tr2("Пароль", "Password")
            hintText: L10n.tr2("Введите пароль", "Enter password")
            isPassword: true
            text: root.store.passwordControllerText
            errorText: root.store.errorMessagePassword
            onEdited: (text) => root.store.passwordControllerText = text
            // Enter in either field signs in, as the button does.
            onSubmitted: root.store.verificationLoginParameters()
        }

        CustomInkWell {
            objectName: "forgotPasswordLink"
            anchors.right: parent.right
            width: forgotText.implicitWidth
            height: forgotText.implicitHeight
            onTapped: {
                passwordField.inputItem.focus = false
                root.store.changeAuthFlow(AuthFlows.VariationAuthFlowScreen.recoveryPassword)
            }
            Accessible.role: Accessible.Link
            Accessible.name: forgotText.text
            Accessible.onPressAction: tapped()

            StyledText {
                id: forgotText

                text: L10n.tr2("Забыли пароль?", "Forgot your password?")
                textStyle: Theme.text.tight14Regular
                color: Theme.foreground.secondary
                font.underline: true
            }
        }
    }
}
