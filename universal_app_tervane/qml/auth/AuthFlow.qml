import QtQuick
import QtQuick.Layouts
import Tervane.Controls
import Tervane.Shell
import Tervane.Auth

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The frame of the sign-in pages: the logo, the form its route page gives and the action area
// that belongs to the store's current form; a guest who came from the settings also gets a "Back"
// bar. A centred column 376 wide on the desktop, the full width on phones.
MainScaffoldScreen {
    id: root

    required property AuthStore store
    required property NavigationService navigation
    // The form of the page's route, built over the same store.
    required property Component form
    // The logo's developer dialog; none without developer mode.
    property LogoStoreFactory logoStoreFactory: null
    property DebugStore debugStore: null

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
        anchors.topMargin: FormFactor.isDesktop ? 48 : Theme.spacing.s24
        anchors.bottomMargin: FormFactor.isDesktop ? Theme.spacing.s40 : Theme.spacing.s24
        spacing: Theme.spacing.s24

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
            sourceComponent: root.form
        }

        Loader {
            objectName: "authActionArea"
            Layout.fillWidth: true
            // Qt 6.4's qmllint types Loader.item as QObject.
            Layout.preferredHeight: item ? item.implicitHeight : 0 // qmllint disable type
            active: root.store !== null
            sourceComponent: root._actions(root.store ? root.store.currentFlow : AuthFlows.VariationAuthFlowScreen.login)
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
