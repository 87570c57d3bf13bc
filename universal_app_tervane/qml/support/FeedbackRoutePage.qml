import QtQuick
import Tervane.Shell
import Tervane.Support

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The page of "/feedback", alone or under "/faq", over the root's directory store.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property DirectoryStore directoryStore: root.scope ? root.scope.stores.directoryStore : null
    readonly property RootView rootView: root.scope ? root.scope.stores.rootView : null
    readonly property NavigationService navigation: root.scope ? root.scope.stores.navigation : null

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
