import QtQuick
import Tervane.Shell
import Tervane.Auth

// The page of "/registration": the registration form in the sign-in frame, over the sign-in
// shell's store; the terms it links to open on "/information".
Item {
    id: root

    required property var routeEntry
    required property ShellScope scope

    readonly property AuthStore store: root.scope.require("AuthStore")
    readonly property NavigationService navigation: root.scope.require("NavigationService")
    // The logo's developer dialog; none without developer mode.
    readonly property QtObject logoStoreFactory: root.scope.lookup("LogoStoreFactory")
    readonly property QtObject debugStore: root.scope.lookup("DebugStore")

    objectName: "registrationRoutePage"

    AuthFlow {
        anchors.fill: parent
        store: root.store
        navigation: root.navigation
        logoStoreFactory: root.logoStoreFactory
        debugStore: root.debugStore
        form: Component {
            RegistrationView {
                store: root.store
                onOpenDocument: (title, contentKey) => root.navigation.push("/information",
                                                                             { title: title, contentKey: contentKey })
            }
        }
    }
}
