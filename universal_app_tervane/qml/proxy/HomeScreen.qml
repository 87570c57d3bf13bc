import QtQuick
import Tervane.Controls
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The connect tab in the layout of the form factor. It reads the proxy state and reports where
// the user wants to go; the page that holds it navigates.
AdaptiveScreen {
    id: root

    required property ProxyStore store
    // The country names.
    property DirectoryStore directoryStore: null
    // The developer strip and the phone layout's logo.
    property DebugStore debugStore: null
    property NavigationService navigation: null
    property LogoStoreFactory logoStoreFactory: null

    signal openProxyList()
    signal openLocalProxyForm()
    signal openBuying()

    objectName: "homeScreen"
    desktop: Component {
        DesktopHomeScreen {
            store: root.store
            directoryStore: root.directoryStore
            debugStore: root.debugStore
            navigation: root.navigation
            onOpenProxyList: root.openProxyList()
            onOpenLocalProxyForm: root.openLocalProxyForm()
            onOpenBuying: root.openBuying()
        }
    }
    phone: Component {
        MobileHomeScreen {
            store: root.store
            directoryStore: root.directoryStore
            debugStore: root.debugStore
            navigation: root.navigation
            logoStoreFactory: root.logoStoreFactory
            onOpenProxyList: root.openProxyList()
            onOpenLocalProxyForm: root.openLocalProxyForm()
            onOpenBuying: root.openBuying()
        }
    }
}
