import QtQuick
import Tervane.Shell
import Tervane.Splash

// The page of "/splash": the logo while the splash shell's store runs the start-up checks.
Item {
    id: root

    required property var routeEntry
    required property ShellScope scope

    readonly property NavigationService navigation: root.scope.require("NavigationService")
    readonly property SplashStore store: root.scope.require("SplashStore")
    // LogoStoreFactory and DebugStore: the logo's developer dialog; none without developer mode.
    readonly property QtObject logoStoreFactory: root.scope.lookup("LogoStoreFactory")
    readonly property QtObject debugStore: root.scope.lookup("DebugStore")

    objectName: "splashRoutePage"

    SplashView {
        anchors.fill: parent
        logoStoreFactory: root.logoStoreFactory
        debugStore: root.debugStore
        navigation: root.navigation
        store: root.store
    }
}
