import QtQuick
import Tervane.Controls
import Tervane.Settings
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// "/account/change_password": the new password typed twice and checked on the device before it
// is sent; both fields empty once the password has changed, and keep what was typed when the
// server refused it (the refusal shows as a snack bar). The fields, errors and busy flag live as
// long as the page; leaving it mid-change leaves them alone.
SettingsPageFrame {
    id: root

    required property SettingsStore store

    readonly property ChangePasswordForm form: ChangePasswordForm {
        onSubmitRequested: password => root.store.updatePassword(password, L10n.language)
    }

    objectName: "changePasswordScreen"
    title: L10n.tr2("Смена пароля", "Change password")
    backText: L10n.tr2("Назад", "Back")

    Connections {
        target: root.store

        function onUpdatePasswordFinished(changed: bool): void {
            if (root.form.isBusy)
                root.form.finish(changed)
        }
    }

    pageContent: Flickable {
        contentHeight: fields.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: fields

            x: 20
            y: FormFactor.isDesktop ? 25 : 16
            width: parent.width - 40
            spacing: Theme.spacing.s16

            DefaultTextField {
                objectName: "newPasswordField"
                width: parent.width
                label: L10n.tr2("Новый пароль", "New password")
                isPassword: true
                text: root.form.newPassword
                errorText: root.form.newPasswordError
                onEdited: text => root.form.newPassword = text
            }

            DefaultTextField {
                objectName: "repeatPasswordField"
                width: parent.width
                label: L10n.tr2("Повторите новый пароль", "Repeat new password")
                isPassword: true
                text: root.form.repeatPassword
                errorText: root.form.repeatPasswordError
                onEdited: text => root.form.repeatPassword = text
            }

            DefaultTextButtonWidget {
                objectName: "applyPasswordButton"
                width: parent.width
                text: L10n.tr2("Применить", "Apply")
                type: ButtonType.quaternary
                isLoading: root.form.isBusy
                onTapped: root.form.apply(L10n.language)
            }

            StyledText {
                objectName: "passwordRulesHeading"
                width: parent.width
                text: L10n.tr2("Требования к паролю:", "Password requirements:")
                textStyle: Theme.text.text14Medium
                color: Theme.foreground.secondary
            }

            StyledText {
                objectName: "passwordRules"
                width: parent.width
                text: L10n.tr2("1. 8 и более символов.\n2. Непохож на email.\n3. Прописные и строчные буквы.\n4. Хотя бы одна цифра.",
                               "1. 8 or more characters.\n2. Not similar to email.\n3. Uppercase and lowercase letters.\n4. At least one digit.")
                textStyle: Theme.text.text14Regular
                color: Theme.foreground.secondary
                wrapMode: Text.Wrap
            }
        }
    }
}
