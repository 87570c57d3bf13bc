import QtQuick
import Tervane.Shell
import Tervane.Support

// The page of "/feedback", alone or under "/faq", over the root's directory store.
Item {
    id: root

    required property var routeEntry
    required property ShellScope scope

    readonly property QtObject directoryStore: root.scope ? root.scope.lookup("DirectoryStore") : null
    readonly property QtObject rootView: root.scope ? root.scope.lookup("RootView") : null
    readonly property QtObject navigation: root.scope ? root.scope.lookup("NavigationService") : null

    objectName: "feedbackRoutePage"

    Loader {
        anchors.fill: parent
        active: root.directoryStore !== null && root.navigation !== null
        sourceComponent: FeedbackScreen {
            directoryStore: root.directoryStore
            sheetHost: root.rootView
            navigation: root.navigation
            location: root.routeEntry.path
        }
    }
}
