import QtQuick
import Tervane.Shell
import Tervane.Splash

// The page of a splash route ("/splash", "/privacy_policy", "/notificationPermission"): its
// screen, over the splash shell's store.
Item {
    id: root

    required property var routeEntry
    required property ShellScope scope

    property SplashStore store: null
    property NavigationService navigation: null
    // LogoStoreFactory and DebugStore: the logo's developer dialog.
    property QtObject logoStoreFactory: null
    property QtObject debugStore: null

    objectName: "splashRoutePage"
    // The shell's objects. A shell's scope is wired to its enclosing one while the pages are
    // built, so a lookup that finds nothing yet is tried again on the next turns.
    function _resolve(attempt: int): void {
        if (!root.scope)
            return
        const store = root.store || root.scope.lookup("SplashStore")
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
