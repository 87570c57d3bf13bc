import QtQuick
import Tervane.Controls
import Tervane.Settings
import Tervane.Shell

// The developer dialog of one logo store: locked, it takes the developer password and offers the
// flavour switch; unlocked, it turns the developer log block and the core-log buttons on or off.
// However it goes away, it tells its logo store, so the next opening starts locked.
Rectangle {
    id: root

    required property LogoStore logoStore
    required property DebugStore debugStore

    readonly property bool isUnlocked: root.logoStore.isPasswordVerified
    property bool _obscurePassword: true

    // The dialog asks its opener to close it.
    signal closeRequested()

    objectName: "debugSettingsDialog"
    implicitWidth: 340
    implicitHeight: column.implicitHeight + 48
    radius: Theme.radius.r14
    color: Theme.background.card
    Accessible.role: Accessible.Dialog
    Accessible.name: title.text

    function verify(): void {
        root.logoStore.verifyPassword(passwordInput.text)
    }

    // Qt 6.4's qmllint reads Qt.callLater as a value, not a method.
    Component.onCompleted: Qt.callLater(() => { // qmllint disable type
        if (!root.isUnlocked)
            passwordInput.forceActiveFocus()
    })
    Component.onDestruction: {
        if (root.logoStore)
            root.logoStore.closeDialog()
    }

    Column {
        id: column

        x: 24
        y: 24
        width: parent.width - 48
        spacing: Theme.spacing.s14

        StyledText {
            id: title

            objectName: "debugDialogTitle"
            width: parent.width
            text: root.isUnlocked ? L10n.tr2("Окружение сервера", "Server environment")
                                  : L10n.tr2("Доступ разработчика", "Developer access")
            textStyle: Theme.text.dialogTitle22
            color: Theme.foreground.primary
            wrapMode: Text.Wrap
        }

        StyledText {
            objectName: "debugServerLine"
            width: parent.width
            text: DeveloperFormat.serverLine(root.logoStore.isUsingProdServer, L10n.language)
            textStyle: Theme.text.text14Regular
            color: Theme.foreground.primary
            wrapMode: Text.Wrap
        }

        // Locked: the password.
        Column {
            width: parent.width
            spacing: Theme.spacing.s6
            visible: !root.isUnlocked

            StyledText {
                text: L10n.tr2("Пароль", "Password")
                textStyle: Theme.text.text14Medium
                color: Theme.foreground.primary
                // The field below carries it as its name.
                Accessible.ignored: true
            }

            Rectangle {
                objectName: "debugPasswordBox"
                width: parent.width
                height: 44
                radius: Theme.radius.r8
                color: Theme.background.card
                border.width: 1
                border.color: Theme.foreground.primary

                TextInput {
                    id: passwordInput

                    objectName: "debugPasswordInput"
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.spacing.s14
                    anchors.right: eye.left
                    anchors.verticalCenter: parent.verticalCenter
                    clip: true
                    color: Theme.foreground.primary
                    selectionColor: Theme.input.accent
                    selectedTextColor: Theme.input.colorOnAccent
                    font.family: Theme.sansFamily
                    font.pixelSize: 15
                    echoMode: root._obscurePassword ? TextInput.Password : TextInput.Normal
                    passwordCharacter: "•"
                    enabled: !root.isUnlocked
                    // The dialog's first stop: its frame gives the focus to the first one when it opens.
                    activeFocusOnTab: enabled
                    // A password field by its name, its value the mask (see DefaultTextField).
                    readonly property bool readsAsSecretField: true
                    Accessible.role: Accessible.EditableText
                    Accessible.name: L10n.tr2("Пароль", "Password")
                    onTextEdited: root.logoStore.clearPasswordError()
                    onAccepted: root.verify()
                }

                CustomInkWell {
                    id: eye

                    objectName: "debugPasswordEye"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 44
                    height: 44
                    onTapped: root._obscurePassword = !root._obscurePassword
                    Accessible.role: Accessible.Button
                    Accessible.name: root._obscurePassword ? L10n.tr2("Показать пароль", "Show password")
                                                           : L10n.tr2("Скрыть пароль", "Hide password")
                    Accessible.onPressAction: root._obscurePassword = !root._obscurePassword

                    SvgIcon {
                        objectName: "debugPasswordEyeIcon"
                        anchors.centerIn: parent
                        path: root._obscurePassword ? "assets/icons/eye_off2.svg" : "assets/icons/eye2.svg"
                        size: 18
                        color: Theme.foreground.primary
                    }
                }
            }

            StyledText {
                objectName: "debugPasswordError"
                visible: root.logoStore.hasPasswordError
                text: L10n.tr2("Неверный пароль", "Incorrect password")
                textStyle: Theme.text.text13Regular
                color: Theme.foreground.red
            }
        }

        // Unlocked: the developer switches.
        Column {
            width: parent.width
            spacing: Theme.spacing.s6
            visible: root.isUnlocked

            DebugSwitch {
                objectName: "debugLogsSwitch"
                width: parent.width
                // The same in both languages.
                text: "Показывать «Логи»"
                checked: root.debugStore.isEnabled
                onToggled: (value) => root.debugStore.updateIsEnabled(value)
            }

            DebugSwitch {
                objectName: "debugSingBoxLogsSwitch"
                width: parent.width
                text: "Показывать «Логи sing-box»"
                checked: root.debugStore.isSingBoxLogsEnabled
                onToggled: (value) => root.debugStore.updateSingBoxLogsEnabled(value)
            }

            StyledText {
                objectName: "debugSwitchError"
                width: parent.width
                visible: root.logoStore.hasSwitchServerError
                text: L10n.tr2("Что-то пошло не так! Попробуйте еще раз", "Something went wrong! Please try again")
                textStyle: Theme.text.text13Regular
                color: Theme.foreground.red
                wrapMode: Text.Wrap
            }
        }

        Flow {
            objectName: "debugDialogActions"
            width: parent.width
            layoutDirection: Qt.RightToLeft
            spacing: Theme.spacing.s4

            // Right to left: the last action is the rightmost.
            DialogActionButton {
                objectName: "debugLogInButton"
                visible: !root.isUnlocked
                text: L10n.tr2("Войти", "Log in")
                onTapped: root.verify()
            }
            DialogActionButton {
                objectName: "debugCancelButton"
                visible: !root.isUnlocked
                text: L10n.tr2("Отменить", "Cancel")
                onTapped: root.closeRequested()
            }
            DialogActionButton {
                objectName: "debugCloseButton"
                visible: root.isUnlocked
                text: L10n.tr2("Закрыть", "Close")
                enabledAction: !root.logoStore.isSwitchingServer
                onTapped: root.closeRequested()
            }
            DialogActionButton {
                objectName: "debugSwitchServerButton"
                text: DeveloperFormat.switchServerText(root.logoStore.isUsingProdServer, L10n.language)
                enabledAction: !root.logoStore.isSwitchingServer && root.logoStore.canSwitchServer
                onTapped: root.logoStore.switchServer()
            }
        }
    }
}
