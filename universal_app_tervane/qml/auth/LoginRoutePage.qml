import QtQuick
import Tervane.Shell
import Tervane.Auth

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The page of "/login": the sign-in form in the sign-in frame, over the sign-in shell's store.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property AuthAreaStores areaStores: AuthAreaStores { scope: root.scope; requireAll: true }
    readonly property AuthStore store: root.areaStores.authStore
    readonly property NavigationService navigation: root.scope.requiredStores.navigation
    // The logo's developer dialog; none without developer mode.
    readonly property LogoStoreFactory logoStoreFactory: root.scope.stores.logoStoreFactory
    readonly property DebugStore debugStore: root.scope.stores.debugStore

    objectName: "loginRoutePage"

    AuthFlow {
        anchors.fill: parent
        store: root.store
        navigation: root.navigation
        logoStoreFactory: root.logoStoreFactory
        debugStore: root.debugStore
        form: Component {
            LoginView {
                store: root.store
            }
        }
    }
}
