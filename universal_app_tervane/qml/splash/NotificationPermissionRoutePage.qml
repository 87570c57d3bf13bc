import QtQuick
import Tervane.Shell
import Tervane.Splash

// The page of "/notificationPermission", over the splash shell's store.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property SplashAreaStores areaStores: SplashAreaStores { scope: root.scope; requireAll: true }
    readonly property SplashStore store: root.areaStores.splashStore

    objectName: "notificationPermissionRoutePage"

    NotificationPermissionView {
        anchors.fill: parent
        store: root.store
    }
}
