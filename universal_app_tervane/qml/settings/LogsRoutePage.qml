import QtQuick
import Tervane.Settings
import Tervane.Shell

// The page of "/logs": the application's log.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property NavigationService navigation: root.scope ? root.scope.stores.navigation : null

    objectName: "logsRoutePage"

    LogsScreen {
        anchors.fill: parent
        history: AppLogHistory
        onBackTapped: if (root.navigation) root.navigation.pop()
    }
}
