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

    property AuthStore store: null
    property NavigationService navigation: null
    // LogoStoreFactory and DebugStore: the logo's developer dialog.
    property QtObject logoStoreFactory: null
    property QtObject debugStore: null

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
        case AuthFlows.VariationAuthFlowScreen.registration:
            return registrationActions
        case AuthFlows.VariationAuthFlowScreen.recoveryPassword:
            return recoveryActions
        case AuthFlows.VariationAuthFlowScreen.enterCode:
            return codeActions
        default:
            return loginActions
        }
    }

    objectName: "authFlow"
    // The shell's objects. A shell's scope is wired to its enclosing one while the pages are
    // built, so a lookup that finds nothing yet is tried again on the next turns.
    function _resolve(attempt: int): void {
        if (!root.scope)
            return
        const store = root.store || root.scope.lookup("AuthStore")
        const navigation = root.navigation || root.scope.lookup("NavigationService")
        // Provided beside the navigation, so found by the time it is; none without developer mode.
        const logoStoreFactory = root.logoStoreFactory || root.scope.lookup("LogoStoreFactory")
        const debugStore = root.debugStore || root.scope.lookup("DebugStore")
        if (store)
            root.store = store
        if (navigation)
            root.navigation = navigation
        if (logoStoreFactory)
            root.logoStoreFactory = logoStoreFactory
        if (debugStore)
            root.debugStore = debugStore
        if ((!store || !navigation) && attempt < 20)
            Qt.callLater(root._resolve, attempt + 1)
    }

    Component.onCompleted: root._resolve(0)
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
            sourceComponent: root._actions(root.store ? root.store.currentFlow : AuthFlows.VariationAuthFlowScreen.login)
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
            onSend: root.store.verificationRecoveryPasswordParameters()
            onCancel: root.store.changeAuthFlow(AuthFlows.VariationAuthFlowScreen.login)
        }
    }

    Component {
        id: codeActions

        GroupBottomButtonsWidget {
            onSend: root.store.sendCodeClearingPassword()
            onCancel: root.store.returnToRecoveryPassword()
        }
    }
}
