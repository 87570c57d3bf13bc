import QtQuick
import Tervane.Shell
import Tervane.Splash

// The page of "/privacy_policy": the terms over the splash shell's store; a document opens on
// "/information".
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property SplashAreaStores areaStores: SplashAreaStores { scope: root.scope; requireAll: true }
    readonly property SplashStore store: root.areaStores.splashStore
    readonly property NavigationService navigation: root.scope.requiredStores.navigation

    objectName: "termsRoutePage"

    TermsView {
        anchors.fill: parent
        store: root.store
        onOpenDocument: (title, contentKey) => root.navigation.push(Paths.information,
                                                                     { title: title, contentKey: contentKey })
    }
}
