import QtQuick
import Tervane.Controls
import Tervane.Shell

// The first screen while the splash flow decides where to go: only the logo.
MainScaffoldScreen {
    id: root

    // LogoStoreFactory, DebugStore and NavigationService: the logo's developer dialog.
    property QtObject logoStoreFactory: null
    property QtObject debugStore: null
    property QtObject navigation: null

    objectName: "splashView"

    LogoWidget {
        anchors.centerIn: parent
        logoWidth: FormFactor.isDesktop ? 275 : 200
        logoStoreFactory: root.logoStoreFactory
        debugStore: root.debugStore
        navigation: root.navigation
    }
}
