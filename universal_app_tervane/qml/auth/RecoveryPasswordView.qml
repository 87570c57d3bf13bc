import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Auth

// The password-recovery form: the e-mail the verification code goes to.
FormScroll {
    id: root

    required property AuthStore store

    objectName: "recoveryPasswordView"

    TitleWidget {
        width: root.width
        title: L10n.tr2("Восстановление пароля", "Password recovery")
        subtitle: L10n.tr2("На Ваш email будет выслан проверочный\nкод для сброса текущего пароля",
                           "A verification\ncode will be sent to your email to reset your current password")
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
        onSubmitted: root.store.verificationRecoveryPasswordParameters()
    }
}
