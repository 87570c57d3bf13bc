import QtQuick
import Tervane.Controls
import Tervane.Settings
import Tervane.Shell

// The page of the settings routes: the hub ("/settings", also the desktop side panel's settings
// content), "/account" and its "/change_password", "/type_proxy", "/notifications", "/language",
// "/accept_ip" and "/tags", over the main shell's settings store. Backs pop the main navigator.
Item {
    id: root

    required property var routeEntry
    required property ShellScope scope

    readonly property QtObject store: root.scope ? root.scope.lookup("SettingsStore") : null
    readonly property QtObject localeStore: root.scope ? root.scope.lookup("LocaleStore") : null
    readonly property QtObject navigation: root.scope ? root.scope.lookup("NavigationService") : null
    readonly property QtObject rootView: root.scope ? root.scope.lookup("RootView") : null
    readonly property QtObject balanceStore: root.scope ? root.scope.lookup("BalanceStore") : null
    readonly property QtObject logoStoreFactory: root.scope ? root.scope.lookup("LogoStoreFactory") : null
    readonly property QtObject debugStore: root.scope ? root.scope.lookup("DebugStore") : null
    readonly property string location: root.routeEntry.path
    // The last part of the path names the screen.
    readonly property string screen: root.location.substring(root.location.lastIndexOf("/") + 1)

    function back(): void {
        if (root.navigation)
            root.navigation.pop()
    }

    objectName: "settingsRoutePage"

    SettingsSheets {
        id: sheets

        store: root.store
        navigation: root.navigation
        rootView: root.rootView
    }

    Loader {
        objectName: "settingsRouteContent"
        anchors.fill: parent
        active: root.store !== null && (root.screen !== "language" || root.localeStore !== null)
        sourceComponent: {
            switch (root.screen) {
            case "account": return account
            case "change_password": return changePassword
            case "type_proxy": return typeProxy
            case "notifications": return notifications
            case "language": return language
            case "accept_ip": return acceptIp
            case "tags": return tags
            }
            return hub
        }
    }

    Component {
        id: hub

        SettingsScreen {
            store: root.store
            logoStoreFactory: root.logoStoreFactory
            debugStore: root.debugStore
            navigation: root.navigation
            location: root.location
        }
    }

    Component {
        id: account

        AccountScreen {
            store: root.store
            balanceText: root.balanceStore ? "$" + root.balanceStore.currentBalance.balance.text : "$0.0"
            onBackTapped: root.back()
            onChangePasswordRequested: {
                if (root.navigation)
                    root.navigation.push(root.location + "/change_password")
            }
            onLogOutRequested: sheets.openLogOut()
            onDeleteAccountRequested: sheets.openAccountDeletion()
        }
    }

    Component {
        id: changePassword

        ChangePasswordScreen {
            store: root.store
            onBackTapped: root.back()
        }
    }

    Component {
        id: typeProxy

        TypeProxyScreen {
            store: root.store
            onBackTapped: root.back()
        }
    }

    Component {
        id: notifications

        SettingsNotificationsScreen {
            store: root.store
            onBackTapped: root.back()
        }
    }

    Component {
        id: language

        LanguageScreen {
            localeStore: root.localeStore
            onBackTapped: root.back()
        }
    }

    Component {
        id: acceptIp

        AccessIpScreen {
            store: root.store
            onBackTapped: root.back()
        }
    }

    Component {
        id: tags

        TagsProxyScreen {
            store: root.store
            onBackTapped: root.back()
        }
    }
}
