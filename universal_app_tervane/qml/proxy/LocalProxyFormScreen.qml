import QtQuick
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The form that adds a local proxy or edits one, over its LocalProxyFormStore: protocol, name,
// server, port, authentication method and, unless the proxy admits the client by its address,
// user name and password. Validation, the focus steps and the save belong to the store.
Item {
    id: root

    required property LocalProxyFormStore store

    // The method sheet is to open (the page opens it where the form is shown).
    signal openAuthenticationSheet()

    readonly property bool showsCredentials:
        root.store.authenticationMethod !== DomainEnums.LocalProxyAuthenticationMethod.ipAddress

    // Qt 6.4's qmllint mistakes the scoped form's field names for an attached type's properties.
    // qmllint disable type
    function _fieldItem(field: int): DefaultTextField {
        switch (field) {
        case LocalProxyForm.LocalProxyFormField.name:
            return nameField
        case LocalProxyForm.LocalProxyFormField.host:
            return hostField
        case LocalProxyForm.LocalProxyFormField.port:
            return portField
        case LocalProxyForm.LocalProxyFormField.username:
            return usernameField
        case LocalProxyForm.LocalProxyFormField.password:
            return passwordField
        }
        return null
    }
    // qmllint enable type

    function _followFocus(): void {
        const field = root._fieldItem(root.store.focusedField)
        if (field)
            field.requestFocus()
        else
            root.forceActiveFocus()
    }

    function _reportFocus(field: int, focused: bool): void {
        if (focused && root.store.focusedField !== field)
            root.store.focusedField = field
    }

    objectName: "localProxyFormScreen"

    Connections {
        target: root.store

        function onFocusedFieldChanged(): void {
            root._followFocus()
        }
    }

    Component {
        id: appBar

        CustomAppBar {
            objectName: "localProxyFormAppBar"
            title: root.store.isEditing ? L10n.tr2("Редактировать", "Edit") : L10n.tr2("Добавить прокси", "Add proxy")
            leadingIcon: "assets/icons/arrowleft.svg"
            leadingText: L10n.tr2("Назад", "Back")
            horizontalPadding: Theme.spacing.s28
            titlePadding: Theme.spacing.s16
            onLeadingTapped: root.store.closeLocalProxyForm()
        }
    }

    Component {
        id: submitButton

        DefaultTextButtonWidget {
            objectName: "localProxySubmit"
            type: ButtonType.primary
            text: root.store.isEditing ? L10n.tr2("Сохранить", "Save") : L10n.tr2("Добавить", "Add")
            isLoading: root.store.isCreating
            onTapped: root.store.submitLocalProxyForm()
        }
    }

    Flickable {
        id: form

        objectName: "localProxyFormList"
        parent: FormFactor.isDesktop ? desktopSlot : phoneSlot
        anchors.fill: parent
        clip: true
        contentHeight: content.implicitHeight + 20 + 20
        boundsBehavior: Flickable.StopAtBounds

        // A tap on the form outside its fields takes the focus away.
        TapHandler {
            onTapped: root.store.unfocusForm()
        }

        Column {
            id: content

            x: 20
            y: 20
            width: form.width - 40

            Item {
                width: parent.width
                height: Math.max(protocolLabel.implicitHeight, protocolSelector.implicitHeight) + 20

                LocalProxyFormLabel {
                    id: protocolLabel

                    anchors.verticalCenter: parent.verticalCenter
                    compact: true
                    text: L10n.tr2("Протокол", "Protocol")
                }
                LocalProxyProtocolSelector {
                    id: protocolSelector

                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    protocol: root.store.protocol
                    onProtocolChosen: protocol => root.store.setProtocol(protocol)
                }
            }

            LocalProxyFormField {
                id: nameField

                objectName: "localProxyName"
                width: parent.width
                label: L10n.tr2("Имя профиля", "Profile name")
                text: root.store.nameControllerText
                errorText: root.store.nameError
                onEdited: text => root.store.clearNameError(text)
                onSubmitted: root.store.focusHost()
                onInputFocusedChanged: root._reportFocus(LocalProxyForm.LocalProxyFormField.name, nameField.inputFocused) // qmllint disable type
            }
            LocalProxyFormField {
                id: hostField

                objectName: "localProxyHost"
                width: parent.width
                label: L10n.tr2("Сервер", "Server")
                keyboardType: "url"
                text: root.store.hostControllerText
                errorText: root.store.hostError
                onEdited: text => root.store.clearHostError(text)
                onSubmitted: root.store.focusPort()
                onInputFocusedChanged: root._reportFocus(LocalProxyForm.LocalProxyFormField.host, hostField.inputFocused) // qmllint disable type
            }
            LocalProxyFormField {
                id: portField

                objectName: "localProxyPort"
                width: parent.width
                label: L10n.tr2("Порт", "Port")
                keyboardType: "number"
                // Digits only.
                inputFormatters: [(text, previous) => text.replace(/[^0-9]/g, "")]
                text: root.store.portControllerText
                errorText: root.store.portError
                onEdited: text => root.store.clearPortError(text)
                onSubmitted: root.store.unfocusPort()
                onInputFocusedChanged: root._reportFocus(LocalProxyForm.LocalProxyFormField.port, portField.inputFocused) // qmllint disable type
            }
            LocalProxyAuthenticationField {
                width: parent.width
                store: root.store
                onOpenSheet: root.openAuthenticationSheet()
            }
            LocalProxyFormField {
                id: usernameField

                objectName: "localProxyUsername"
                width: parent.width
                visible: root.showsCredentials
                label: L10n.tr2("Имя пользователя", "Username")
                text: root.store.usernameControllerText
                errorText: root.store.usernameError
                onEdited: text => root.store.clearUsernameError(text)
                onSubmitted: root.store.focusPassword()
                onInputFocusedChanged: root._reportFocus(LocalProxyForm.LocalProxyFormField.username, usernameField.inputFocused) // qmllint disable type
            }
            LocalProxyFormField {
                id: passwordField

                objectName: "localProxyPassword"
                width: parent.width
                visible: root.showsCredentials
                label: L10n.tr2("Пароль", "Password")
                isPassword: true
                text: root.store.passwordControllerText
                errorText: root.store.passwordError
                onEdited: text => root.store.clearPasswordError(text)
                onSubmitted: root.store.unfocusPassword()
                onInputFocusedChanged: root._reportFocus(LocalProxyForm.LocalProxyFormField.password, passwordField.inputFocused) // qmllint disable type
            }
            // On the desktop the button scrolls with the form.
            Item {
                width: 1
                height: 24
                visible: FormFactor.isDesktop
            }
            Loader {
                width: parent.width
                active: FormFactor.isDesktop
                visible: active
                sourceComponent: submitButton
            }
        }
    }

    // Desktop: the glass panel (8 from the right, 14 from the bottom) holding the bar and the form.
    GlassPanel {
        visible: FormFactor.isDesktop
        anchors.fill: parent
        anchors.rightMargin: Theme.spacing.s8
        anchors.bottomMargin: Theme.spacing.s14

        Loader {
            id: desktopBar

            width: parent.width
            active: FormFactor.isDesktop
            sourceComponent: appBar
        }
        Item {
            id: desktopSlot

            anchors.top: desktopBar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }

    // Phone: the bar, the form and under it the submit button.
    Item {
        visible: FormFactor.isPhone
        anchors.fill: parent

        Loader {
            id: phoneBar

            width: parent.width
            active: FormFactor.isPhone
            sourceComponent: appBar
        }
        Item {
            id: phoneSlot

            anchors.top: phoneBar.bottom
            anchors.bottom: phoneSubmit.top
            width: parent.width
        }
        Loader {
            id: phoneSubmit

            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.spacing.s12
            x: 20
            width: parent.width - 40
            active: FormFactor.isPhone
            sourceComponent: submitButton
        }
    }
}
