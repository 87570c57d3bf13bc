import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Auth

// The code form: the e-mail, the verification code and the new password.
FormScroll {
    id: root

    required property AuthStore store

    objectName: "enterCodeView"

    TitleWidget {
        width: root.width
        title: L10n.tr2("Проверочный код", "Verification code")
        subtitle: L10n.tr2("На Ваш email будует выслан новый пароль", "A new password will be sent to your email")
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
        onSubmitted: root.store.sendCodeClearingPassword()
    }

    DefaultTextField {
        objectName: "codeField"
        width: root.width
        label: L10n.tr2("Код подтверждения", "Confirmation code")
        hintText: L10n.tr2("Введите код", "Enter code")
        text: root.store.codeControllerText
        errorText: root.store.errorMessageCode
        onEdited: (text) => root.store.codeControllerText = text
        onSubmitted: root.store.sendCodeClearingPassword()
    }

    DefaultTextField {
        objectName: "newPasswordField"
        width: root.width
        label: L10n.tr2("Новый пароль", "New password")
        hintText: L10n.tr2("Введите новый пароль", "Enter new password")
        isPassword: true
        text: root.store.newPasswordControllerText
        errorText: root.store.errorMessageNewPassword
        onEdited: (text) => root.store.newPasswordControllerText = text
        onSubmitted: root.store.sendCodeClearingPassword()
    }
}
