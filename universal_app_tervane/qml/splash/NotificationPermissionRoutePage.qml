import QtQuick
import Tervane.Shell
import Tervane.Splash

// The page of "/notificationPermission", over the splash shell's store.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property SplashStore store: root.scope.requiredStores.splashStore

    objectName: "notificationPermissionRoutePage"

    NotificationPermissionView {
        anchors.fill: parent
        store: root.store
    }
}
