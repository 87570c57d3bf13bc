import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Auth

// The registration form: the e-mail and the terms row with links to the two documents.
FormScroll {
    id: root

    required property AuthStore store
    // Opens "/information" with the document's title and content key.
    signal openDocument(string title, string contentKey)

    objectName: "registrationView"

    TitleWidget {
        width: root.width
        title: L10n.tr2("Регистрация", "Registration")
        subtitle: L10n.tr2("Пароль будет отправлен на Ваш email", "The password will be sent to your email")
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
        onSubmitted: root.store.verificationRegistrationParameters(L10n.language)
    }

    Column {
        width: root.width
        spacing: Theme.spacing.s8

        Row {
            width: parent.width
            spacing: Theme.spacing.s12

            CheckboxSecondaryWidget {
                objectName: "termsCheckbox"
                anchors.verticalCenter: parent.verticalCenter
                value: root.store.isAccept
                accessibleName: L10n.tr2("Принять условия", "Accept the terms")
                onToggled: root.store.acceptPrivacyPolicy()
            }

            StyledText {
                objectName: "termsText"
                width: parent.width - 36
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.text.tight14Regular
                linkColor: Theme.foreground.primary
                text: L10n.tr2("Регистрируясь вы принимаете", "By registering, you accept") + " "
                      + "<a href=\"agreement\"><u>" + L10n.tr2("Публичную оферту", "The public offer") + "</u></a>"
                      + L10n.tr2(" и ", " and ")
                      + "<a href=\"policy\"><u>" + L10n.tr2("Политику конфиденциальности", "The privacy policy")
                      + "</u></a>"
                onLinkActivated: (link) => {
                    if (link === "policy")
                        root.openDocument(L10n.tr2("Политика конфиденциальности", "Privacy Policy"), "policy")
                    else
                        root.openDocument(L10n.tr2("Публичная оферта", "Public offer"), "agreement")
                }

                HoverHandler {
                    cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
                }
            }
        }

        StyledText {
            objectName: "termsError"
            width: parent.width
            visible: root.store.errorMessageIsAccept !== ""
            text: root.store.errorMessageIsAccept
            textStyle: Theme.text.tight12Regular
            color: Theme.input.error
            wrapMode: Text.Wrap
        }
    }
}
