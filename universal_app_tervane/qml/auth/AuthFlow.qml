import QtQuick
import QtQuick.Layouts
import Tervane.Controls
import Tervane.Shell
import Tervane.Auth

// The sign-in page of each sign-in route: the logo, the form of the route and the action area
// that belongs to the store's current form; a guest who came from the settings also gets a "Back"
// bar. A centred column 376 wide on the desktop, the full width on phones.
MainScaffoldScreen {
    id: root

    required property var routeEntry
    required property ShellScope scope

    readonly property AuthStore store: root.scope.require("AuthStore")
    readonly property NavigationService navigation: root.scope.require("NavigationService")
    // LogoStoreFactory and DebugStore: the logo's developer dialog; none without developer mode.
    readonly property QtObject logoStoreFactory: root.scope.lookup("LogoStoreFactory")
    readonly property QtObject debugStore: root.scope.lookup("DebugStore")

    function _form(path: string): Component {
        switch (path) {
        case "/registration":
            return registration
        case "/recovery_password":
            return recovery
        case "/enter_code":
            return enterCode
        default:
            return login
        }
    }

    function _actions(flow: int): Component {
        switch (flow) {
        case AuthFlows.registration:
            return registrationActions
        case AuthFlows.recoveryPassword:
            return recoveryActions
        case AuthFlows.enterCode:
            return codeActions
        default:
            return loginActions
        }
    }

    objectName: "authFlow"
    showBackground: true
    isMobileBackground: FormFactor.isPhone
    topBar: root.store && root.store.isGuest ? guestBar : null

    Component {
        id: guestBar

        CustomAppBar {
            objectName: "guestBackBar"
            leadingIcon: "assets/icons/arrowleft.svg"
            leadingText: L10n.tr2("Назад", "Back")
            onLeadingTapped: root.store.closeAuthFlow()
        }
    }

    ColumnLayout {
        visible: root.store !== null
        width: FormFactor.isDesktop ? Math.min(376, parent.width - 32) : parent.width - 32
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: FormFactor.isDesktop ? 48 : 24
        anchors.bottomMargin: FormFactor.isDesktop ? 40 : 24
        spacing: 24

        LogoWidget {
            Layout.alignment: Qt.AlignHCenter
            logoWidth: FormFactor.isDesktop ? 186 : 130
            logoStoreFactory: root.logoStoreFactory
            debugStore: root.debugStore
            navigation: root.navigation
        }

        Loader {
            objectName: "authForm"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 120
            active: root.store !== null
            sourceComponent: root._form(root.routeEntry.path)
        }

        Loader {
            objectName: "authActionArea"
            Layout.fillWidth: true
            Layout.preferredHeight: item ? item.implicitHeight : 0
            active: root.store !== null
            sourceComponent: root._actions(root.store ? root.store.currentFlow : AuthFlows.login)
        }
    }

    Component {
        id: login

        LoginView {
            store: root.store
        }
    }

    Component {
        id: registration

        RegistrationView {
            store: root.store
            onOpenDocument: (title, contentKey) => root.navigation.push("/information",
                                                                         { title: title, contentKey: contentKey })
        }
    }

    Component {
        id: recovery

        RecoveryPasswordView {
            store: root.store
        }
    }

    Component {
        id: enterCode

        EnterCodeView {
            store: root.store
        }
    }

    Component {
        id: loginActions

        AuthActionBlock {
            store: root.store
            isLogin: true
        }
    }

    Component {
        id: registrationActions

        AuthActionBlock {
            store: root.store
            isLogin: false
        }
    }

    Component {
        id: recoveryActions

        GroupBottomButtonsWidget {
            onSend: root.store.onTapSendRecovery()
            onCancel: root.store.changeAuthFlow(AuthFlows.login)
        }
    }

    Component {
        id: codeActions

        GroupBottomButtonsWidget {
            onSend: root.store.onTapSendCode()
            onCancel: root.store.onTapCancelCode()
        }
    }
}
