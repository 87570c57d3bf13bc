import QtQuick
import Tervane.Controls

// What a guest finds under Support: tickets belong to an account, so the notice says so and offers
// the way to sign in. Nothing here asks the server anything.
Column {
    id: root

    signal logInTapped()

    objectName: "guestSupportNotice"
    spacing: Theme.spacing.s12

    StyledText {
        objectName: "guestSupportText"
        width: parent.width
        text: L10n.tr2("Обращения в поддержку доступны только с аккаунтом. Войдите, чтобы написать нам.",
                       "Support tickets need an account. Log in to write to us.")
        textStyle: Theme.text.tight14Regular
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    DefaultTextButtonWidget {
        objectName: "guestSupportLogIn"
        width: parent.width
        type: ButtonType.primary
        text: L10n.tr2("Войти", "Log in")
        onTapped: root.logInTapped()
    }
}
