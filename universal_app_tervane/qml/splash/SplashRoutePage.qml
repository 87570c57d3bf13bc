import QtQuick
import Tervane.Shell
import Tervane.Splash

// The page of a splash route ("/splash", "/privacy_policy", "/notificationPermission"): its
// screen, over the splash shell's store.
Item {
    id: root

    required property var routeEntry
    required property ShellScope scope

    readonly property SplashStore store: root.scope.require("SplashStore")
    readonly property NavigationService navigation: root.scope.require("NavigationService")
    // LogoStoreFactory and DebugStore: the logo's developer dialog; none without developer mode.
    readonly property QtObject logoStoreFactory: root.scope.lookup("LogoStoreFactory")
    readonly property QtObject debugStore: root.scope.lookup("DebugStore")

    objectName: "splashRoutePage"

    Loader {
        anchors.fill: parent
        sourceComponent: root.routeEntry.path === "/privacy_policy" && root.store ? terms
                         : root.routeEntry.path === "/notificationPermission" && root.store ? permission
                         : splash
    }

    Component {
        id: splash

        SplashView {
            logoStoreFactory: root.logoStoreFactory
            debugStore: root.debugStore
            navigation: root.navigation
        }
    }

    Component {
        id: terms

        TermsView {
            store: root.store
            onOpenDocument: (title, contentKey) => root.navigation.push("/information",
                                                                         { title: title, contentKey: contentKey })
        }
    }

    Component {
        id: permission

        NotificationPermissionView {
            store: root.store
        }
    }
}
